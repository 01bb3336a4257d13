// The data folder on the browser's IndexedDB: loaded before main() runs, written back by
// Module.schooldaySync() (the backend calls it after a flush). One sync writes every changed file
// in one IndexedDB transaction, so a flush reaches the browser whole or not at all.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('schoolday-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('schoolday: saved progress could not be read: ' + err);
    removeRunDependency('schoolday-data');
  });
});
(function () {
  var running = false, again = false;
  Module.schooldaySync = function () {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.error('schoolday: progress could not be saved: ' + err);
      else console.log('schoolday: progress written to IndexedDB');
      if (again) { again = false; Module.schooldaySync(); }
      else if (Module.onSchooldaySynced) Module.onSchooldaySynced(!err);
    });
  };
})();
