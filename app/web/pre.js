// Runs inside the generated dunmoor.js before main(). The save folder /save lives in IndexedDB: it is
// mounted and filled from the browser's copy first, and main() waits (a run dependency) until that load
// has finished, so C++ can simply open files under /save. After each write C++ calls
// Module['dunmoorSyncSaveFolder'] to copy the folder back to IndexedDB.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('dunmoor-save-load');
  FS.syncfs(true, function (err) {
    if (err) console.error('dunmoor: loading the save folder failed: ' + err);
    removeRunDependency('dunmoor-save-load');
  });
});

// One synchronisation at a time: a write made while one runs is picked up by one more run after it,
// so the last write always reaches IndexedDB and two runs never write the same files at once.
(function () {
  var running = false;
  var again = false;
  var completed = 0;
  function sync() {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.error('dunmoor: saving to IndexedDB failed: ' + err);
      else completed++;
      if (again) {
        again = false;
        sync();
      }
    });
  }
  Module['dunmoorSyncSaveFolder'] = sync;
  // Completed synchronisations, for the page's status (the browser tests wait on it).
  Module['dunmoorSaveFolderSyncs'] = function () { return completed; };
})();
