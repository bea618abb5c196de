// Runs inside the generated dunmoor.js before main(): it fetches the font and fills the save folder.
// The save folder /save keeps two copies in the browser:
// - IndexedDB, the durable one: every file of the folder, in the layout emscripten's IDBFS reads and writes
//   (database "/save", store FILE_DATA, one {timestamp, mode, contents} record per path). IDBFS loads it;
//   the copy back is written here, because IDBFS's own loses its errors (a refused request reports none,
//   an aborted transaction never calls back) and a failing browser mode must be told apart. It is copied
//   at every write, but the copy is asynchronous: one started as the page unloads (a reload, a tab closed,
//   navigating away) may never complete.
// - localStorage, the quick one: the save file's bytes and write time, set synchronously at every write, so
//   an unload right after a write cannot lose it. The browser keeps it in memory for a while before it
//   reaches the disk, so a browser process killed just after a write may lose it while IndexedDB has it.
// At start-up the folder is filled from IndexedDB, then the local copy replaces the save file when it is at
// least as recent (it is set at every write, IndexedDB lags); whichever copy won is then written to the
// other, so that both agree again. main() waits (a run dependency) until this is done, so C++ simply opens
// files under /save. Where IndexedDB is missing or fails, the game runs on the local copy and the page says
// once that this browser mode cannot keep progress.
Module['preRun'] = Module['preRun'] || [];

// The labels' font, which main() reads from /fonts/dunmoor.ttf: fetched (as dunmoor.data, the site's name for
// it) while the wasm compiles. A failed fetch leaves the file missing, and main() says so on the page.
Module['preRun'].push(function () {
  addRunDependency('dunmoor-font');
  fetch(locateFile('dunmoor.data'))
    .then(function (response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    })
    .then(function (bytes) {
      FS.mkdir('/fonts');
      FS.writeFile('/fonts/dunmoor.ttf', new Uint8Array(bytes));
    })
    .catch(function (err) { console.error('dunmoor: the font did not load: ' + err); })
    .then(function () { removeRunDependency('dunmoor-font'); });
});

(function () {
  var FOLDER = '/save';
  var STORE = 'FILE_DATA';       // IDBFS's names, so a copy written here is the one IDBFS loads
  var DB_VERSION = 21;
  var LOCAL_KEY = 'dunmoor-save';
  var NOTICE = 'Progress cannot be kept in this browser mode.';

  var indexedDbWorks = true;
  var noticeShown = false;
  var copiesCompleted = 0;
  var loadedFrom = 'none';       // the copy start-up took the save file from
  var database = null;

  function warn(text) { console.warn('dunmoor: ' + text); }

  // Said once a page, the first time IndexedDB turns out not to work.
  function indexedDbFailed(what, err) {
    if (indexedDbWorks) warn(what + ': ' + err);
    indexedDbWorks = false;
    if (noticeShown) return;
    noticeShown = true;
    if (window['dunmoorShowNotice']) window['dunmoorShowNotice'](NOTICE);
  }

  // The browser's IndexedDB, or null where it is missing or refuses to be touched (some private modes).
  function browserIndexedDb() {
    try {
      return typeof indexedDB !== 'undefined' && indexedDB ? indexedDB : null;
    } catch (e) {
      return null;
    }
  }

  // ---- the local copy
  function toBase64(bytes) {
    var text = '';
    for (var at = 0; at < bytes.length; at += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
    return btoa(text);
  }
  function fromBase64(text) {
    var raw = atob(text);
    var bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  function readLocalCopy() {
    try {
      var record = JSON.parse(window.localStorage.getItem(LOCAL_KEY) || 'null');
      if (!record || typeof record['path'] !== 'string' || typeof record['time'] !== 'number' ||
          record['path'].indexOf(FOLDER + '/') !== 0) return null;
      return { path: record['path'], time: record['time'], bytes: fromBase64(record['bytes']) };
    } catch (e) {
      warn('the local copy of the save is unreadable: ' + e);
      return null;
    }
  }

  // The file's bytes and its modification time, the time IndexedDB's copy carries too.
  function keepLocalCopy(path) {
    try {
      var record = { 'path': path, 'time': FS.stat(path).mtime.getTime(), 'bytes': toBase64(FS.readFile(path)) };
      window.localStorage.setItem(LOCAL_KEY, JSON.stringify(record));
    } catch (e) {
      warn('the local copy of the save was not kept: ' + e);
      // An older copy left behind could later win over a newer IndexedDB one.
      try {
        window.localStorage.removeItem(LOCAL_KEY);
      } catch (ignored) {
      }
    }
  }

  // ---- the IndexedDB copy
  function openDatabase(done) {
    if (database) return done(null, database);
    var request;
    try {
      request = browserIndexedDb().open(FOLDER, DB_VERSION);
    } catch (e) {
      return done(e);
    }
    request.onupgradeneeded = function () {
      var db = request.result;
      var files = db.objectStoreNames.contains(STORE) ? request.transaction.objectStore(STORE) : db.createObjectStore(STORE);
      if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function () {
      database = request.result;
      // Another tab upgrading the database, or the browser clearing it: the next copy opens it again.
      database.onversionchange = function () {
        database.close();
        database = null;
      };
      database.onclose = function () { database = null; };
      done(null, database);
    };
    request.onerror = function (event) {
      event.preventDefault();
      done(request.error || 'the database did not open');
    };
  }

  // Replaces IndexedDB's files with the folder's as they are now, in one transaction: all or nothing.
  function copyFolder(done) {
    var files = {};
    try {
      FS.readdir(FOLDER).forEach(function (name) {
        var path = FOLDER + '/' + name;
        var stat = FS.stat(path);
        if (FS.isFile(stat.mode)) files[path] = { 'timestamp': stat.mtime, 'mode': stat.mode, 'contents': FS.readFile(path) };
      });
    } catch (e) {
      return done(e);
    }
    openDatabase(function (err, db) {
      if (err) return done(err);
      var finished = false;
      var finish = function (result) {
        if (finished) return;
        finished = true;
        done(result);
      };
      try {
        var transaction = db.transaction([STORE], 'readwrite');
        var store = transaction.objectStore(STORE);
        transaction.oncomplete = function () { finish(null); };
        // A failed request aborts the whole transaction (its error event is left uncancelled).
        transaction.onabort = function () { finish(transaction.error || 'the copy was aborted'); };
        var keys = store.getAllKeys();
        keys.onsuccess = function () {
          try {
            keys.result.forEach(function (key) { if (!(key in files)) store.delete(key); });
            Object.keys(files).forEach(function (path) { store.put(files[path], path); });
          } catch (e) {
            finish(e);
            transaction.abort();
          }
        };
      } catch (e) {
        finish(e);
      }
    });
  }

  // One copy at a time: a write made while one runs is taken by one more copy after it, so the last write
  // always reaches IndexedDB and two copies never write at once.
  var copying = false;
  var again = false;
  function copyToIndexedDb() {
    if (!browserIndexedDb()) return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    copyFolder(function (err) {
      copying = false;
      if (err) {
        indexedDbFailed('saving to IndexedDB failed', err);
      } else {
        copiesCompleted++;
        indexedDbWorks = true;
      }
      if (again) {
        again = false;
        copyToIndexedDb();
      }
    });
  }

  // After each write of the save store (web_front_end.cpp): the local copy at once, IndexedDB's started.
  Module['dunmoorSaveWritten'] = function (path) {
    keepLocalCopy(path);
    copyToIndexedDb();
  };
  // The folder to IndexedDB as it is (the page going hidden, in case an earlier copy failed).
  Module['dunmoorSyncSaveFolder'] = copyToIndexedDb;
  // For the page's status (the browser tests wait on it).
  Module['dunmoorSaveStorage'] = function () {
    return { 'copied': copiesCompleted, 'indexedDb': indexedDbWorks, 'loadedFrom': loadedFrom };
  };

  // After IndexedDB's files are in the folder (or none could be): the local copy replaces its file when it
  // is at least as recent, and the copy that won is written to the other side.
  function takeLocalCopy() {
    try {
      if (FS.readdir(FOLDER).length > 2) loadedFrom = 'indexeddb';  // more than . and ..
    } catch (e) {
    }
    var local = readLocalCopy();
    if (!local) return;
    var file = null;
    try {
      file = { time: FS.stat(local.path).mtime.getTime(), bytes: FS.readFile(local.path) };
    } catch (e) {
      // IndexedDB has no such file
    }
    if (file && file.time > local.time) {
      keepLocalCopy(local.path);
      return;
    }
    var same = file && file.time === local.time && file.bytes.length === local.bytes.length &&
               file.bytes.every(function (byte, i) { return byte === local.bytes[i]; });
    if (same) return;
    try {
      FS.writeFile(local.path, local.bytes);
      FS.utime(local.path, local.time, local.time);
      loadedFrom = 'local';
      copyToIndexedDb();
    } catch (e) {
      warn('the local copy of the save could not be restored: ' + e);
    }
  }

  Module['preRun'].push(function () {
    FS.mkdir(FOLDER);
    FS.mount(IDBFS, {}, FOLDER);
    var loaded = function () {
      takeLocalCopy();
      removeRunDependency('dunmoor-save-load');
    };
    addRunDependency('dunmoor-save-load');
    // IDBFS asserts (aborting the program) when there is no IndexedDB at all: it is not asked then.
    if (!browserIndexedDb()) {
      indexedDbFailed('no IndexedDB in this browser', 'missing');
      loaded();
      return;
    }
    try {
      FS.syncfs(true, function (err) {
        if (err) indexedDbFailed('loading the save folder from IndexedDB failed', err);
        loaded();
      });
    } catch (e) {
      indexedDbFailed('loading the save folder from IndexedDB failed', e);
      loaded();
    }
  });
})();
