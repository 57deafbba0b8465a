// The browser host's imports: what the C++ side (browser_backend.cpp,
// browser_host.cpp) asks of the page. The page itself is page.js.
mergeInto(LibraryManager.library, {
  korvane_page_show: function (rgba, width, height) {
    Module.korvanePage.show(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
  },

  // Waits, through ASYNCIFY, for the page's next message; the text is
  // allocated here and freed by the caller.
  korvane_page_next_message: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.korvanePage.nextMessage(function (text) {
        wakeUp(allocateUTF8(text));
      });
    });
  },

  // Waits, through ASYNCIFY, until the page holds the drives and has read
  // them; gives the path of a drawing to open at once, or an empty text.
  korvane_page_prepare_start: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.korvanePage.prepareStart().then(function (path) {
        wakeUp(allocateUTF8(path));
      });
    });
  },

  korvane_page_script_refused: function (why) {
    Module.korvanePage.scriptRefused(UTF8ToString(why));
  },
  korvane_page_keep_picture: function (name) {
    Module.korvanePage.keepPicture(UTF8ToString(name));
  },
  korvane_page_tone: function (hertz, seconds) {
    Module.korvanePage.tone(hertz, seconds);
  },
  korvane_page_seconds_since_midnight: function () {
    var now = new Date();
    return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() + now.getMilliseconds() / 1000;
  },
  korvane_page_screenshot: function () {
    Module.korvanePage.screenshot();
  },
  korvane_page_full_screen: function () {
    Module.korvanePage.toggleFullScreen();
  },
  korvane_page_ended: function (exitCode) {
    Module.korvanePage.ended(exitCode);
  },

  // A file's fsync writes the drives through to the browser's storage and
  // waits until it is done, so that a save is kept only when it is stored.
  // A full storage is a full disk to the program: the save says so and the
  // old file stays.
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    try {
      SYSCALLS.getStreamFromFD(fd);
    } catch (e) {
      return e.errno;
    }
    return Asyncify.handleSleep(function (wakeUp) {
      Module.korvaneDrives.sync().then(function () {
        wakeUp(0);
      }, function (error) {
        wakeUp(error && error.name === 'QuotaExceededError' ? {{{ cDefine('ENOSPC') }}} : {{{ cDefine('EIO') }}});
      });
    });
  },
});
