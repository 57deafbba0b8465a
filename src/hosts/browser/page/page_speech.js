// The screen for assistive technology: the text of the screen shown, row by
// row, in an element that screen readers read and eyes do not see, and what
// changes on it said through a polite live region, the way a screen reader
// reads a DOS screen. The program's side is the screen reader of
// hosts/common/screen_reader.h; the cursor's place waits here until the
// cursor stops: half a second without a key, or a key that is no cursor key.
(function () {
  var kCursorStopMs = 500;  // as the window's kCursorStopSeconds
  var kSaidKept = 5;        // the live region keeps the last few, for a reader that comes late

  // The usual clip pattern: in the accessibility tree, out of sight
  // (display: none would hide it from screen readers too).
  var style = document.createElement('style');
  style.textContent = '.korvane-unseen { position: absolute; width: 1px; height: 1px; margin: -1px; padding: 0;' +
                      ' border: 0; overflow: hidden; clip: rect(0 0 0 0); clip-path: inset(50%); white-space: nowrap; }';
  document.head.appendChild(style);
  var canvas = document.getElementById('screen');
  var mirror = document.createElement('div');
  mirror.id = 'screen-text';
  mirror.className = 'korvane-unseen';
  mirror.setAttribute('role', 'region');
  mirror.setAttribute('aria-label', 'Text of the KORVANE screen');
  var said = document.createElement('div');
  said.id = 'screen-said';
  said.className = 'korvane-unseen';
  said.setAttribute('aria-live', 'polite');
  canvas.insertAdjacentElement('afterend', said);
  canvas.insertAdjacentElement('afterend', mirror);

  var rows = [];
  var held = null, timer = null;
  function say(text) {
    var line = document.createElement('div');
    line.textContent = text;
    said.appendChild(line);
    while (said.childNodes.length > kSaidKept) said.removeChild(said.firstChild);
  }
  function sayHeld() {
    timer = null;
    if (held !== null) say(held);
    held = null;
  }
  function waitForStop() {
    if (timer !== null) clearTimeout(timer);
    timer = held === null ? null : setTimeout(sayHeld, kCursorStopMs);
  }
  // A key while the place waits: a cursor key moves on, so the cursor has
  // not stopped yet; any other key stops it, and the place is said before
  // what the key does.
  var kCursorKeys = /^(ArrowUp|ArrowDown|ArrowLeft|ArrowRight|Home|End|PageUp|PageDown)$/;
  // Caught on the way down, before the canvas hands the key to the program.
  document.addEventListener('keydown', function (e) {
    if (held === null || e.target !== canvas) return;
    if (kCursorKeys.test(e.key)) return waitForStop();
    clearTimeout(timer);
    sayHeld();
  }, true);

  Module.korvaneSpeech = {
    // The screen's rows, one a line: only the rows that changed are touched.
    text: function (text) {
      var lines = text.split('\n');
      while (rows.length < lines.length) rows.push(mirror.appendChild(document.createElement('div')));
      while (rows.length > lines.length) mirror.removeChild(rows.pop());
      lines.forEach(function (line, i) {
        if (rows[i].textContent !== line) rows[i].textContent = line;
      });
    },
    say: say,
    sayAtStop: function (text) {
      held = text;
      waitForStop();
    },
  };
})();
