// The browser host's imports for the screen's text and what is said of it
// (browser_backend.cpp asks them; page_speech.js is the page's side).
mergeInto(LibraryManager.library, {
  korvane_page_screen_text: function (text) {
    Module.korvaneSpeech.text(UTF8ToString(text));
  },
  korvane_page_say: function (text) {
    Module.korvaneSpeech.say(UTF8ToString(text));
  },
  korvane_page_say_at_stop: function (text) {
    Module.korvaneSpeech.sayAtStop(UTF8ToString(text));
  },
});
