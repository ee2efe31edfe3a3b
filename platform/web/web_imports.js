// The imports of the browser host: each hands over to the page's run object
// (Module.page), which owns the screen's cells and the keyboard queue.
mergeInto(LibraryManager.library, {
  web_present: function (cells, columns, rows, cursorRow, cursorColumn) {
    Module['page'].present(HEAPU8.subarray(cells, cells + columns * rows * 2), cursorRow,
                           cursorColumn);
  },
  // Asyncify unwinds the module's stack here and rewinds it when a key
  // arrives, so the browser runs in between and an idle wait costs nothing.
  web_wait_for_key: function () {
    return Asyncify.handleSleep(function (wakeUp) { Module['page'].waitForKey(wakeUp); });
  },
  web_take_break: function () { return Module['page'].takeBreak() ? 1 : 0; },
  web_take_key: function () { return Module['page'].takeKey(); },
  web_bell: function () { Module['page'].bell(); },
  web_run_ended: function (exitCode) { Module['page'].ended(exitCode); },
});
