// The page's side of the browser host: the canvas, the keyboard, the tones,
// the drawings going in and out of B:, and window.korvane for scripts and tests.
(function () {
  var drives = Module.korvaneDrives;
  var canvas = document.getElementById('screen');
  var context = canvas.getContext('2d');
  var statusLine = document.getElementById('status');

  var page = {
    queue: [],        // messages for the program: {text: "k\t..." a key or "s\t..." a script, script}
    waiting: null,    // the program's wake-up while it waits for a message
    idle: [],         // promises of korvane.idle() and korvane.keys()
    scripts: [],      // the promises of the scripts the program has taken, not yet played out
    keyAt: null,      // when the first key not yet answered came
    keyTimes: [],     // milliseconds from a key to the program's next wait
    firstFrame: null, // milliseconds from the start of loading to the first frame
    pictures: {},     // {dump NAME} of a script: the canvas then
    tones: [],        // the latest tones: hertz, seconds
    exitCode: null,
  };
  Module.korvanePage = page;

  function say(text) {
    statusLine.textContent = text;
  }
  var storageNote = '';
  drives.onChange = function (error) {
    var note = !error ? '' : error.name === 'QuotaExceededError' ? 'The browser\u2019s storage for this page is full.'
                                                                 : 'The browser\u2019s storage refused the last change.';
    if (note !== storageNote) say((storageNote = note));
  };

  // -- the screen --
  page.show = function (rgba, width, height) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    context.putImageData(new ImageData(rgba, width, height), 0, 0);
    if (page.firstFrame === null) page.firstFrame = performance.now();
  };
  page.keepPicture = function (name) {
    page.pictures[name] = context.getImageData(0, 0, canvas.width, canvas.height);
  };
  function download(blob, name) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  }
  page.screenshot = function () {
    var now = new Date();
    var stamp = now.toISOString().replace(/[-:]/g, '').replace('T', '-').slice(0, 15);
    canvas.toBlob(function (blob) { download(blob, 'korvane-' + stamp + '.png'); }, 'image/png');
  };
  page.toggleFullScreen = function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (canvas.requestFullscreen) canvas.requestFullscreen().catch(function () {});
  };

  // -- messages to the program --
  function wake() {
    if (!page.waiting || !page.queue.length) return;
    var deliver = page.waiting;
    page.waiting = null;
    take(deliver);
  }
  function take(deliver) {
    var message = page.queue.shift();
    if (message.script) page.scripts.push(message.script);
    deliver(message.text);
  }
  function send(text, script) {
    page.queue.push({ text: text, script: script });
    wake();
  }
  page.nextMessage = function (deliver) {
    if (page.queue.length) return take(deliver);
    // Nothing left for the program: every key given so far has been answered.
    if (page.keyAt !== null) {
      page.keyTimes.push(performance.now() - page.keyAt);
      page.keyAt = null;
    }
    page.scripts.forEach(function (script) { script.resolve(); });
    page.scripts = [];
    var idle = page.idle;
    page.idle = [];
    idle.forEach(function (resolve) { resolve(); });
    page.waiting = deliver;
  };
  page.scriptRefused = function (why) {
    // The script refused is the one the program took last.
    var script = page.scripts.pop();
    if (script) script.reject(new Error(why));
  };
  page.ended = function (exitCode) {
    page.exitCode = exitCode;
    say(exitCode === 0 ? 'KORVANE has ended. Reload the page to start it again.'
                       : 'KORVANE could not go on. Reload the page to start it again.');
    page.idle.forEach(function (resolve) { resolve(); });
    page.idle = [];
  };

  // -- the keyboard --
  // Keys the browser keeps: its own shortcuts for the window and the page.
  function browserKeeps(e) {
    if (e.metaKey || e.key === 'F11') return true;
    if (e.ctrlKey && e.shiftKey) return true;
    return e.ctrlKey && /^(r|t|w|n|l|q|Tab|PageUp|PageDown)$/i.test(e.key);
  }
  var kKeyBufferSize = 15;
  var audio = null;
  function startAudio() {
    // Browsers let a page sound only after a key or a click.
    if (audio || typeof AudioContext === 'undefined') return;
    audio = new AudioContext();
    audio.korvaneEnd = 0;
  }
  canvas.addEventListener('keydown', function (e) {
    startAudio();
    if (browserKeeps(e)) return;
    e.preventDefault();
    if (e.isComposing) return;
    var flags = (e.repeat ? 'r' : '') + (e.ctrlKey ? 'c' : '') + (e.shiftKey ? 's' : '') + (e.altKey ? 'a' : '') +
                (e.getModifierState('AltGraph') ? 'g' : '') + (e.metaKey ? 'm' : '') +
                (e.getModifierState('NumLock') ? 'n' : '');
    // While the program is busy (a pause, a write) keys wait here, as many as
    // the PC's keyboard buffer holds; the window drops the rest the same way.
    var waiting = page.queue.filter(function (message) { return message.text[0] === 'k'; }).length;
    if (waiting >= kKeyBufferSize) return;
    if (page.keyAt === null) page.keyAt = performance.now();
    send('k\t' + e.key + '\t' + e.code + '\t' + flags);
  });
  canvas.addEventListener('mousedown', function () { canvas.focus(); });

  // -- tones --
  var kLongestTone = 60;   // seconds; keeps a wild length from holding the speaker
  var kMostQueued = 1;     // seconds of tones waiting; a held key must not pile up more
  page.tone = function (hertz, seconds) {
    page.tones.push([hertz, seconds]);
    if (page.tones.length > 100) page.tones.shift();
    if (!audio || document.getElementById('mute').checked) return;
    seconds = Math.min(seconds, kLongestTone);
    var start = Math.max(audio.currentTime, audio.korvaneEnd);
    if (start - audio.currentTime > kMostQueued || !(seconds > 0)) return;
    audio.korvaneEnd = start + seconds;
    // Below hearing, or above it, the speaker rests for the tone's length.
    if (!(hertz >= 20 && hertz <= 20000)) return;
    var oscillator = audio.createOscillator();
    var gain = audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = hertz;
    gain.gain.value = 0.1;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start(start);
    oscillator.stop(start + seconds);
  };

  // -- drawings in and out of B: --
  var kDrawingName = /^[A-Z0-9!#$%&'()\-@^_`{}~]{1,8}\.KVN$/;
  function drawingNames() {
    return FS.readdir(drives.drawings).filter(function (name) {
      return kDrawingName.test(name) && FS.isFile(FS.stat(drives.drawings + '/' + name).mode);
    }).sort();
  }
  var list = document.getElementById('drawings');
  function listDrawings() {
    var chosen = list.value;
    list.innerHTML = '';
    drawingNames().forEach(function (name) {
      var option = document.createElement('option');
      option.value = option.textContent = name;
      list.appendChild(option);
    });
    if (chosen) list.value = chosen;
  }
  list.addEventListener('focus', listDrawings);
  list.addEventListener('mousedown', listDrawings);
  document.getElementById('download').addEventListener('click', function () {
    listDrawings();
    var name = list.value;
    if (!name) return say('B: holds no drawings yet.');
    download(new Blob([FS.readFile(drives.drawings + '/' + name)], { type: 'application/octet-stream' }), name);
    canvas.focus();
  });
  // Puts a drawing into B: and writes it through; the promise says whether it is there.
  function putDrawing(name, bytes) {
    var path = drives.drawings + '/' + name;
    FS.writeFile(path, bytes);
    return drives.sync().then(function () { return true; }, function () {
      // Not stored: not left in memory either, where it would seem kept.
      FS.unlink(path);
      say('The browser\u2019s storage is full: ' + name + ' was not put into B:.');
      return false;
    });
  }
  document.getElementById('upload').addEventListener('change', function (e) {
    var files = Array.prototype.slice.call(e.target.files);
    e.target.value = '';
    files.reduce(function (previous, file) {
      return previous.then(function () {
        var name = file.name.toUpperCase();
        if (!kDrawingName.test(name)) {
          say(file.name + ' is not a drawing name: up to 8 letters or digits, then .KVN.');
          return;
        }
        if (drives.exists(drives.drawings + '/' + name) && !confirm(name + ' is in B: already. Replace it?')) return;
        return file.arrayBuffer().then(function (buffer) {
          return putDrawing(name, new Uint8Array(buffer));
        }).then(function (put) {
          if (put) say(name + ' is in B:. 3D DRAW lists it.');
          listDrawings();
        });
      });
    }, Promise.resolve()).then(function () { canvas.focus(); });
  });

  // -- ?open=NAME.KVN: a drawing beside the page, fetched into B: and opened --
  function sameBytes(a, b) {
    return a.length === b.length && a.every(function (byte, i) { return byte === b[i]; });
  }
  Module.korvaneBeforeStart = function () {
    var wanted = new URLSearchParams(location.search).get('open');
    if (!wanted) return;
    var name = wanted.toUpperCase();
    if (!kDrawingName.test(name)) return say(wanted + ' is not a drawing name: up to 8 letters or digits, then .KVN.');
    return fetch(encodeURIComponent(wanted), { cache: 'no-cache' }).then(function (response) {
      if (!response.ok) throw new Error(response.status);
      return response.arrayBuffer();
    }).then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      // A drawing of that name the visitor has changed in B: is theirs: it
      // is replaced only when they say so, and otherwise opened as it is.
      var path = drives.drawings + '/' + name;
      if (drives.exists(path) && !sameBytes(FS.readFile(path), bytes) &&
          !confirm(name + ' in B: differs from the one on this site. Replace it with the one on this site?'))
        return true;
      return putDrawing(name, bytes);
    }).then(function (put) {
      // Named on the program's command line, as the desktop names a drawing
      // opened from a file manager: the program opens it, or says why not.
      if (put) Module.arguments.push(drives.drawings + '/' + name);
    }, function () {
      say(wanted + ' is not on this site.');
    });
  };

  // -- for scripts and tests --
  window.korvane = {
    // Plays a key script (the headless runner's syntax); the promise settles
    // when the program has taken every key and waits again, or refuses the script.
    keys: function (text) {
      return new Promise(function (resolve, reject) {
        send('s\t' + text, { resolve: resolve, reject: reject });
      });
    },
    // Settles when the program has answered every key and waits for the next.
    idle: function () {
      return new Promise(function (resolve) {
        if ((page.waiting && !page.queue.length) || page.exitCode !== null) resolve();
        else page.idle.push(resolve);
      });
    },
    picture: function (name) { return page.pictures[name]; },
    page: page,
    drives: drives,
  };

  drives.ready.then(function () {
    if (!drives.persistent)
      say('This browser keeps nothing for this page (a private window?): the drawings live in memory until it closes. Download them to keep them.');
    listDrawings();
    canvas.focus();
  });
})();
