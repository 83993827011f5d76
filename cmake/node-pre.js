// The game's core under Node behaves as the native game: it reads its settings from the
// environment (emscripten would give it a made-up one), and its .wasm from beside this file
// (Node's fetch cannot read a file path).
Module['preRun'] = [function () { Object.assign(ENV, process.env); }];
Module['wasmBinary'] = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
