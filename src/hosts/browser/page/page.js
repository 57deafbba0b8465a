// The page's side of the browser host: the canvas, the keyboard, the tones,
// the drawings going in and out of B:, the help around the screen, and
// window.korvane for scripts and tests.
(function () {
  var drives = Module.korvaneDrives;
  var links = Module.korvaneLinks;
  var lock = Module.korvaneLock;
  var canvas = document.getElementById('screen');
  var monitor = document.getElementById('monitor');
  var context = canvas.getContext('2d');
  var statusLine = document.getElementById('status');
  var controls = document.getElementById('controls');

  var page = {
    queue: [],        // messages for the program: {text: "k\t..." a key, "s\t..." a script or "e\t" the end, script}
    waiting: null,    // the program's wake-up while it waits for a message
    idle: [],         // promises of korvane.idle() and korvane.keys()
    scripts: [],      // the promises of the scripts the program has taken, not yet played out
    keyAt: null,      // when the first key not yet answered came
    keyTimes: [],     // milliseconds from a key to the program's next wait
    firstFrame: null, // milliseconds from the start of loading to the first frame
    pictures: {},     // {dump NAME} of a script: the canvas then
    tones: [],        // the latest tones: hertz, seconds
    running: false,   // the program has started and not ended
    exitCode: null,
    lost: false,      // another tab took the drives over
    leaving: false,   // the visitor has said the drawing may go
  };
  Module.korvanePage = page;

  function say(text) {
    statusLine.textContent = text;
  }
  var storageNote = '';
  drives.onChange = function (error) {
    if (page.lost) return;
    var note = !error ? ''
             : error.name === 'QuotaExceededError' ? 'The browser\u2019s storage for this page is full.'
             : error.name === 'KorvaneChangedElsewhere' ? 'B: was changed in another tab: nothing was written over it.'
             : 'The browser\u2019s storage refused the last change.';
    if (note !== storageNote) say((storageNote = note));
  };

  // -- what the program tells the page --
  function call(name) {
    var args = Array.prototype.slice.call(arguments, 1);
    return Module['_' + name].apply(null, args);
  }
  function withText(text, use) {
    var size = lengthBytesUTF8(text) + 1;
    var at = _malloc(size);
    stringToUTF8(text, at, size);
    try {
      return use(at);
    } finally {
      _free(at);
    }
  }
  function unsavedChanges() {
    return page.running && !page.lost && call('korvane_page_unsaved_changes') !== 0;
  }
  // 0 a drawing, 1 larger than a drawing can be, 2 not a drawing.
  function drawingProblem(bytes) {
    var at = _malloc(Math.max(bytes.length, 1));
    HEAPU8.set(bytes, at);
    try {
      return call('korvane_page_drawing_problem', at, bytes.length);
    } finally {
      _free(at);
    }
  }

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
  // The screen and its black surround go full screen, so that the picture
  // keeps its 4:3 in every mode, as a monitor shows it.
  page.toggleFullScreen = function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (monitor.requestFullscreen) monitor.requestFullscreen().then(function () { canvas.focus(); }, function () {});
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
    foldLegendOnceDrawn();
  };
  page.scriptRefused = function (why) {
    // The script refused is the one the program took last.
    var script = page.scripts.pop();
    if (script) script.reject(new Error(why));
  };
  page.ended = function (exitCode) {
    page.running = false;
    page.exitCode = exitCode;
    if (page.lost) {
      say('KORVANE was taken over in another tab: this tab has left it and wrote nothing more. ' +
          'Reload the page to take it back here.');
    } else {
      say(exitCode === 0 ? 'KORVANE has ended. Reload the page to start it again.'
                         : 'KORVANE could not go on. Reload the page to start it again.');
    }
    page.scripts.forEach(function (script) { script.resolve(); });
    page.scripts = [];
    page.idle.forEach(function (resolve) { resolve(); });
    page.idle = [];
  };

  // Another tab has the drives now: nothing more is written from here, and
  // the program ends at once, before any key still waiting.
  lock.onLost = function () {
    page.lost = true;
    drives.held = false;
    page.queue = [];
    send('e\t');
    controls.querySelectorAll('input, select, button').forEach(function (control) { control.disabled = true; });
    document.body.classList.add('lost');
  };

  // -- the keyboard --
  // Keys the browser keeps while the program runs: its shortcuts for the
  // window and the page, zoom, find, print, back and forward.
  function browserKeeps(e) {
    if (e.metaKey || e.key === 'F11') return true;
    if (e.altKey && !e.ctrlKey && (e.key === 'ArrowLeft' || e.key === 'ArrowRight')) return true;
    if (e.ctrlKey && e.shiftKey) return true;
    return e.ctrlKey && !e.altKey && /^(r|t|w|n|l|q|f|p|=|\+|-|0|Tab|PageUp|PageDown)$/i.test(e.key);
  }
  // Ctrl+]: a key the program never reads moves the focus to the page's controls.
  function leavesScreen(e) {
    return e.ctrlKey && !e.altKey && !e.shiftKey && (e.code === 'BracketRight' || e.key === ']');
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
    if (!page.running) return;
    if (leavesScreen(e)) {
      e.preventDefault();
      controls.focus();
      return;
    }
    if (browserKeeps(e)) return;
    var flags = (e.repeat ? 'r' : '') + (e.ctrlKey ? 'c' : '') + (e.shiftKey ? 's' : '') + (e.altKey ? 'a' : '') +
                (e.getModifierState('AltGraph') ? 'g' : '') + (e.metaKey ? 'm' : '') +
                (e.getModifierState('NumLock') ? 'n' : '');
    var text = 'k\t' + e.key + '\t' + e.code + '\t' + flags;
    if (!withText(text, function (at) { return call('korvane_page_program_reads_key', at); })) return;
    e.preventDefault();
    if (e.isComposing) return;
    // While the program is busy (a pause, a write) keys wait here, as many as
    // the PC's keyboard buffer holds; the window drops the rest the same way.
    var waiting = page.queue.filter(function (message) { return message.text[0] === 'k'; }).length;
    if (waiting >= kKeyBufferSize) return;
    if (page.keyAt === null) page.keyAt = performance.now();
    send(text);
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

  // -- leaving the drawing: the page asks while it holds unsaved changes --
  var kLoseChanges = 'The drawing on the screen has changes that are not saved (SAVE FILE keeps them in B:). ';
  function mayReplaceDrawing(what) {
    if (page.leaving || !unsavedChanges()) return true;
    if (!confirm(kLoseChanges + what + ' and lose them?')) return false;
    page.leaving = true;
    return true;
  }
  window.addEventListener('beforeunload', function (e) {
    if (page.leaving || !unsavedChanges()) return;
    e.preventDefault();
    e.returnValue = '';
  });
  document.getElementById('gallery').addEventListener('click', function (e) {
    var link = e.target.closest('a');
    if (link && !mayReplaceDrawing('Open ' + link.textContent)) e.preventDefault();
  });
  // A shared link pasted into this tab changes only the fragment: the page
  // starts again to open it, as it would from a new tab.
  window.addEventListener('hashchange', function () {
    if (!/(^#|&)kvn=/.test(location.hash)) return;
    if (mayReplaceDrawing('Open the shared drawing')) location.reload();
  });

  // -- drawings in and out of B: --
  function drawingNames() {
    return FS.readdir(drives.drawings).filter(function (name) {
      var path = drives.drawings + '/' + name;
      return links.drawingName(name) === name && !drives.memoryOnly[path] && FS.isFile(FS.stat(path).mode);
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
  // The drawing chosen in the list, or nothing, said so.
  function chosenDrawing() {
    listDrawings();
    if (!list.value) say('B: holds no drawings yet.');
    return list.value;
  }
  document.getElementById('download').addEventListener('click', function () {
    var name = chosenDrawing();
    if (!name) return;
    download(new Blob([FS.readFile(drives.drawings + '/' + name)], { type: 'application/octet-stream' }), name);
  });
  var linkField = document.getElementById('link');
  document.getElementById('copy-link').addEventListener('click', function () {
    var name = chosenDrawing();
    if (!name) return;
    links.shareLink(name, FS.readFile(drives.drawings + '/' + name)).then(function (url) {
      linkField.value = url;
      linkField.hidden = false;
      var copied = navigator.clipboard ? navigator.clipboard.writeText(url) : Promise.reject();
      return copied.then(function () {
        say('The link to ' + name + ' is copied. It holds the whole drawing; nothing is sent to any server.');
      }, function () {
        linkField.select();
        say('The link to ' + name + ' is in the field below: copy it from there. It holds the whole drawing.');
      });
    });
  });
  document.getElementById('delete').addEventListener('click', function () {
    var name = chosenDrawing();
    if (!name || !confirm('Delete ' + name + ' from B:? It cannot be brought back.')) return;
    var path = drives.drawings + '/' + name;
    var bytes = FS.readFile(path);
    FS.unlink(path);
    drives.sync().then(function () {
      say(name + ' is deleted from B:.');
    }, function () {
      // Still stored: still in B:, where it is.
      FS.writeFile(path, bytes);
      say(name + ' could not be deleted: the browser\u2019s storage refused.');
    }).then(listDrawings);
  });
  // Puts a drawing into B: and writes it through; the promise says whether it is there.
  var firstSave = true;
  function putDrawing(name, bytes) {
    var path = drives.drawings + '/' + name;
    delete drives.memoryOnly[path];
    FS.writeFile(path, bytes);
    return drives.sync().then(function () { return true; }, function () {
      // Not stored: not left in memory either, where it would seem kept.
      FS.unlink(path);
      say('The browser\u2019s storage is full: ' + name + ' was not put into B:.');
      return false;
    });
  }
  // The browser may clear a site's storage when it runs short; asked once,
  // at the first drawing kept, it keeps them unless the visitor clears them.
  drives.onWrite = function () {
    if (!firstSave || !drives.persistent || !navigator.storage || !navigator.storage.persist) return;
    firstSave = false;
    navigator.storage.persisted().then(function (persisted) {
      if (!persisted) return navigator.storage.persist();
    }).catch(function () {});
  };
  var openNow = document.getElementById('open-now');
  var kOpenAtStart = 'korvane-open';
  openNow.addEventListener('click', function () {
    var name = openNow.dataset.drawing;
    if (!mayReplaceDrawing('Open ' + name)) return;
    sessionStorage.setItem(kOpenAtStart, name);
    location.reload();
  });
  function offerToOpen(name) {
    openNow.dataset.drawing = name;
    openNow.textContent = 'Open ' + name + ' now';
    openNow.hidden = false;
  }
  document.getElementById('upload').addEventListener('change', function (e) {
    var files = Array.prototype.slice.call(e.target.files);
    e.target.value = '';
    openNow.hidden = true;
    files.reduce(function (previous, file) {
      return previous.then(function () {
        var name = links.drawingName(file.name);
        if (!name) return say(links.notADrawingName(file.name));
        if (file.size > call('korvane_page_largest_drawing'))
          return say(file.name + ' is larger than any drawing can be: nothing was put into B:.');
        return file.arrayBuffer().then(function (buffer) {
          var bytes = new Uint8Array(buffer);
          if (drawingProblem(bytes) !== 0)
            return say(file.name + ' is not a drawing KORVANE can open: nothing was put into B:.');
          if (drives.exists(drives.drawings + '/' + name) && !confirm(name + ' is in B: already. Replace it?')) return;
          return putDrawing(name, bytes).then(function (put) {
            if (!put) return;
            say(name + ' is in B:. 3D DRAW lists it.');
            offerToOpen(name);
            listDrawings();
          });
        });
      });
    }, Promise.resolve());
  });

  // -- help around the screen --
  var legend = document.getElementById('legend');
  var kDrawn = 'korvane-drawn';
  var drawn = false;
  try { drawn = localStorage.getItem(kDrawn) === '1'; } catch (e) {}
  if (drawn) legend.open = false;
  // Once the visitor has drawn, the legend folds away, here and at later visits.
  // Asked once the program has waited a moment, not at every key: the
  // question compares the whole drawing with what was saved.
  var kFoldPauseMs = 300;
  var foldCheck = null;
  function foldLegendOnceDrawn() {
    if (drawn) return;
    clearTimeout(foldCheck);
    foldCheck = setTimeout(function () {
      if (drawn || !page.waiting || !unsavedChanges()) return;
      drawn = true;
      legend.open = false;
      try { localStorage.setItem(kDrawn, '1'); } catch (e) {}
    }, kFoldPauseMs);
  }
  // A device with a coarse pointer and no key pressed yet has no keyboard, it seems.
  var keyboardNote = document.getElementById('keyboard-note');
  if (window.matchMedia && matchMedia('(pointer: coarse)').matches) keyboardNote.hidden = false;
  document.addEventListener('keydown', function () { keyboardNote.hidden = true; }, { capture: true });

  // -- the start: the drives, then a drawing a link or an upload names --
  function sameBytes(a, b) {
    return a.length === b.length && a.every(function (byte, i) { return byte === b[i]; });
  }
  var kDiffers = ' in B: differs from the one ';
  // Puts `bytes` into B: as `name` unless the visitor keeps a different one
  // there; gives the path to open, or nothing.
  function takeIntoB(name, bytes, from) {
    var path = drives.drawings + '/' + name;
    // A drawing of that name the visitor has changed in B: is theirs: it
    // is replaced only when they say so, and otherwise opened as it is.
    if (drives.exists(path) && !sameBytes(FS.readFile(path), bytes) &&
        !confirm(name + kDiffers + from + '. Replace it with the one ' + from + '?'))
      return path;
    return putDrawing(name, bytes).then(function (put) { return put ? path : ''; });
  }
  // A file of the site that is no drawing is opened from memory, never
  // stored, and the link is taken off the address, so that the program says
  // "Incompatible File" once and a reload starts as usual.
  function openUnstored(name, bytes) {
    var path = drives.drawings + '/' + name;
    history.replaceState(null, '', location.pathname + location.hash);
    if (drives.exists(path)) return path;
    drives.memoryOnly[path] = true;
    FS.writeFile(path, bytes);
    return path;
  }
  function drawingToOpen() {
    var atStart = sessionStorage.getItem(kOpenAtStart);
    if (atStart !== null) {
      sessionStorage.removeItem(kOpenAtStart);
      var name = links.drawingName(atStart);
      if (name && drives.exists(drives.drawings + '/' + name)) return drives.drawings + '/' + name;
    }
    return links.sharedDrawing(call('korvane_page_largest_drawing')).then(function (shared) {
      if (shared && shared.refused) return say(shared.refused);
      if (shared) {
        if (drawingProblem(shared.bytes) !== 0)
          return say('This link holds no drawing KORVANE can open: it may have been cut short.');
        return takeIntoB(shared.name, shared.bytes, 'of the link');
      }
      var asked = links.askedName();
      if (!asked) return;
      if (asked.refused) return say(asked.refused);
      return fetch(encodeURIComponent(asked.name), { cache: 'no-cache' }).then(function (response) {
        if (!response.ok) throw new Error(response.status);
        return response.arrayBuffer();
      }).then(function (buffer) {
        var bytes = new Uint8Array(buffer);
        if (drawingProblem(bytes) !== 0) return openUnstored(asked.name, bytes);
        return takeIntoB(asked.name, bytes, 'on this site');
      }, function () {
        say(asked.name + ' is not on this site.');
      });
    });
  }
  var elsewhere = document.getElementById('elsewhere');
  page.prepareStart = function () {
    return lock.acquire(function offer(takeOver) {
      elsewhere.hidden = false;
      var button = document.getElementById('take-over');
      button.onclick = function () {
        button.disabled = true;
        takeOver();
      };
      button.focus();
    }).then(function () {
      elsewhere.hidden = true;
      return drives.open();
    }).then(function () {
      if (!drives.persistent)
        say('This browser keeps nothing for this page (a private window?): the drawings live in memory until it closes. Download them to keep them.');
      return drawingToOpen();
    }).then(function (path) {
      listDrawings();
      page.running = true;
      canvas.focus();
      return path || '';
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
    unsavedChanges: unsavedChanges,
    picture: function (name) { return page.pictures[name]; },
    page: page,
    drives: drives,
  };
})();
