// Saved progress in the browser: the folder /saves is kept in IndexedDB. It is read back before
// the program starts, and a change to any file in it (the preferences store's writes, its journal
// coming and going, a damaged file moved aside) is written back as soon as the frame that made it
// returns to the browser, one write-back at a time. Module.savedProgressIdle() tells a test when
// nothing is left to store.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = "/saves";
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  // Reading the folder back writes its files too: those writes are not changes to store (a
  // write-back then would see a half-read folder and drop from storage what is not read yet).
  var loading = true;
  addRunDependency("saved-progress");
  FS.syncfs(true, function (error) {
    if (error) console.error("error: cannot read the saved progress from the browser's storage: " + error);
    loading = false;
    removeRunDependency("saved-progress");
  });

  var storing = false, changedSince = false, queued = false;
  function store() {
    queued = false;
    if (storing) { changedSince = true; return; }
    storing = true;
    changedSince = false;
    FS.syncfs(false, function (error) {
      storing = false;
      if (error) console.error("error: cannot store the saved progress in the browser: " + error);
      if (changedSince) store();
    });
  }
  function changed(path) {
    if (typeof path === "object" && path) path = FS.getPath(path);
    if (loading || typeof path !== "string" || path.indexOf(folder + "/") !== 0 || queued) return;
    queued = true;
    queueMicrotask(store); // runs once the frame's code has returned
  }
  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(FS, arguments);
      changed(pathOf.apply(null, arguments));
      return result;
    };
  }
  watch("write", function (stream) { return stream.path; });
  watch("truncate", function (path) { return path; });
  watch("ftruncate", function (fd) { var s = FS.getStream(fd); return s && s.path; });
  watch("unlink", function (path) { return path; });
  watch("rename", function (from) { return from; });
  Module.savedProgressIdle = function () { return !storing && !queued && !changedSince; };
  // A tab going to the background or closing gets one more write-back, in case one is due.
  window.addEventListener("pagehide", function () { if (!Module.savedProgressIdle()) store(); });
});
