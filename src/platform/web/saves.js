// The player's files in IndexedDB: one record per data directory, holding all of its files, put
// in one transaction, so a save and its backup land together or not at all. Before the game
// starts, the kept directories are written back into the page's memory, where the game reads
// and writes them as files.
Module.crashyardSaves = (function () {
  var DatabaseName = 'crashyard';
  var StoreName = 'directories';
  var database = null;
  var pending = Promise.resolve();

  function open() {
    return new Promise(function (resolve, reject) {
      var request = indexedDB.open(DatabaseName, 1);
      request.onupgradeneeded = function () { request.result.createObjectStore(StoreName); };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
    });
  }

  function restore(db) {
    return new Promise(function (resolve, reject) {
      var store = db.transaction(StoreName, 'readonly').objectStore(StoreName);
      var request = store.openCursor();
      request.onsuccess = function () {
        var cursor = request.result;
        if (!cursor) return resolve();
        var directory = cursor.key;
        FS.mkdirTree(directory);
        Object.keys(cursor.value).forEach(function (name) {
          FS.writeFile(directory + '/' + name, cursor.value[name]);
          FS.chmod(directory + '/' + name, 384);  // 0600, as the game makes its files
        });
        cursor.continue();
      };
      request.onerror = function () { reject(request.error); };
    });
  }

  function write(directory, files) {
    return new Promise(function (resolve) {
      var transaction = database.transaction(StoreName, 'readwrite', {durability: 'strict'});
      transaction.objectStore(StoreName).put(files, directory);
      transaction.oncomplete = function () { resolve(); };
      transaction.onerror = transaction.onabort = function () {
        err('Player data: the browser did not keep ' + directory + ': ' + transaction.error);
        resolve();
      };
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    if (typeof indexedDB === 'undefined') {
      err('Player data: this browser keeps no files; progress lasts until the page closes');
      return;
    }
    addRunDependency('crashyard-saves');
    open().then(function (db) {
      database = db;
      return restore(db);
    }).catch(function (error) {
      err('Player data: the browser\'s saved files cannot be read: ' + error);
    }).then(function () {
      removeRunDependency('crashyard-saves');
    });
  });

  return {
    // In order, one after the other: a later save never lands under an earlier one.
    keep: function (directory, files) {
      if (!database) return;
      pending = pending.then(function () { return write(directory, files); });
    },
    // Resolves when everything kept so far is written (the test waits on it before a reload).
    settled: function () { return pending; },
  };
})();
