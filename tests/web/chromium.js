// The system's Chromium (CRASHYARD_CHROMIUM, else chromium on PATH), headless, drawing WebGL2 in
// software and reaching nothing outside the machine, with a profile of its own.
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

function findChromium() {
  if (process.env.CRASHYARD_CHROMIUM) return process.env.CRASHYARD_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH: run scripts/setup, or set CRASHYARD_CHROMIUM');
}

function launchChromium(profile) {
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--no-default-browser-check', `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox refuses to start as root, which CI runs as.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: findChromium(), headless: true, args,
                           userDataDir: profile, protocolTimeout: 120000});
}

module.exports = {launchChromium};
