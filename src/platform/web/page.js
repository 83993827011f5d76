// The game's calls to its page (PageBridge.h), linked into crashyard.js as a library. What the
// page does with them is the page's own (web/index.html); the saves' store is saves.js.
mergeInto(LibraryManager.library, {
  crashyard_page_show_no_webgl2: function () {
    if (Module.crashyardPage) Module.crashyardPage.showNoWebGl2();
  },
  crashyard_page_frame_drawn: function (workSeconds) {
    if (Module.crashyardPage) Module.crashyardPage.frameDrawn(workSeconds);
  },
  crashyard_page_text_input: function (active) {
    if (Module.crashyardPage) Module.crashyardPage.textInput(active !== 0);
  },
  crashyard_page_persist__deps: ['$FS'],
  crashyard_page_persist: function (directoryPointer) {
    var directory = UTF8ToString(directoryPointer);
    var files = {};
    FS.readdir(directory).forEach(function (name) {
      var path = directory + '/' + name;
      if (name !== '.' && name !== '..' && FS.isFile(FS.stat(path).mode)) {
        files[name] = FS.readFile(path);
      }
    });
    Module.crashyardSaves.keep(directory, files);
  },
});
