// Runs inside the generated dunmoor.js before main(). The save folder /save lives in IndexedDB: it is
// mounted and filled from the browser's copy first, and main() waits (a run dependency) until that load
// has finished, so C++ can simply open files under /save. Writers sync back with FS.syncfs(false, ...).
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
