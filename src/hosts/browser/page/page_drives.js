// The drives of the browser page: C: is /korvane, B: its drawings folder, both
// kept in the browser's IndexedDB and read back when this page takes them
// over. Where the browser keeps nothing for the page, they live in memory and
// the page says so. One tab at a time holds them (page_lock.js); a tab that
// has lost them writes nothing more.
(function () {
  var root = '/korvane';
  var drives = {
    root: root,
    drawings: root + '/drawings',
    persistent: false,
    held: true,          // false once another tab has taken the drives over
    firstVisit: false,   // C: had no template: the drives are new
    memoryOnly: {},      // paths never written to the storage (a file that is no drawing, opened from a link)
    chain: Promise.resolve(),
    onChange: function () {},  // after each write through: null, or the storage's refusal
    onWrite: function () {},   // after a write that kept a drawing in the storage
  };
  Module.korvaneDrives = drives;
  Module.arguments = ['--cwd', root];

  // Whether IndexedDB opens at all (it does not in some private windows).
  function indexedDbOpens() {
    return new Promise(function (resolve) {
      try {
        if (typeof indexedDB === 'undefined' || !indexedDB) return resolve(false);
        var request = indexedDB.open('korvane-probe');
        request.onsuccess = function () {
          request.result.close();
          indexedDB.deleteDatabase('korvane-probe');
          resolve(true);
        };
        request.onerror = function (e) {
          e.preventDefault();
          resolve(false);
        };
      } catch (e) {
        resolve(false);
      }
    });
  }

  // What this page last had in step with the storage: each path's time in
  // memory and in the storage. Only what changed here since is written, and
  // only what was removed here is deleted; and a file the storage holds in
  // another state than this page last saw there (another tab wrote it) is not
  // written over: the write fails as a whole.
  var seenHere = {}, seenStored = {};
  function entrySet(get, mount) {
    return new Promise(function (resolve, reject) {
      get(mount, function (error, set) {
        if (error) reject(error);
        else resolve(set);
      });
    });
  }
  var localSet = entrySet.bind(null, function (mount, done) { IDBFS.getLocalSet(mount, done); });
  var storedSet = entrySet.bind(null, function (mount, done) { IDBFS.getRemoteSet(mount, done); });
  function times(set) {
    var out = {};
    Object.keys(set.entries).forEach(function (path) {
      if (!drives.memoryOnly[path]) out[path] = set.entries[path].timestamp.getTime();
    });
    return out;
  }
  function refusal(name, message) {
    var error = new Error(message);
    error.name = name;
    return error;
  }

  // Stores what changed in memory since the last write, in one transaction:
  // all of it or, when the storage refuses (full, or changed by another tab),
  // none of it.
  function push() {
    if (!drives.held) return Promise.reject(refusal('KorvaneDrivesLost', 'another tab holds the drives'));
    if (!drives.persistent) return Promise.resolve();
    var mount = FS.lookupPath(root).node.mount;
    return localSet(mount).then(function (local) {
      var now = times(local);
      var changed = Object.keys(now).filter(function (path) { return seenHere[path] !== now[path]; });
      var gone = Object.keys(seenHere).filter(function (path) { return !(path in now); });
      if (!changed.length && !gone.length) return;
      return new Promise(function (resolve, reject) {
        IDBFS.getDB(mount.mountpoint, function (error, db) {
          if (error) return reject(error);
          var transaction;
          try {
            transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
          } catch (e) {
            return reject(e);
          }
          var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
          var conflict = null;
          transaction.oncomplete = function () {
            changed.forEach(function (path) { seenHere[path] = seenStored[path] = now[path]; });
            gone.forEach(function (path) { delete seenHere[path]; delete seenStored[path]; });
            if (changed.some(function (path) { return path.indexOf(drives.drawings + '/') === 0; })) drives.onWrite();
            resolve();
          };
          transaction.onabort = function () {
            reject(conflict || transaction.error || new Error('the storage refused the write'));
          };
          // A file as this page last saw it in the storage, or the whole write
          // is undone. A folder's entry holds no content: it is written as it is.
          function inStepWithStorage(path, then) {
            var request = store.get(path);
            request.onsuccess = function () {
              var stored = request.result;
              if (!stored || FS.isDir(stored.mode) || stored.timestamp.getTime() === seenStored[path]) return then();
              conflict = refusal('KorvaneChangedElsewhere', path + ' was changed in another tab');
              try { transaction.abort(); } catch (e) {}
            };
          }
          changed.sort().forEach(function (path) {
            inStepWithStorage(path, function () {
              IDBFS.loadLocalEntry(path, function (error, entry) {
                if (error) return transaction.abort();
                store.put(entry, path);
              });
            });
          });
          gone.sort().reverse().forEach(function (path) {
            inStepWithStorage(path, function () { store.delete(path); });
          });
        });
      });
    });
  }

  // Writes the drives through; the writes of the program and of the page
  // take turns.
  drives.sync = function () {
    var done = drives.chain.then(push);
    drives.chain = done.catch(function () {});
    return done.then(function () {
      drives.onChange(null);
    }, function (error) {
      drives.onChange(error);
      throw error;
    });
  };

  drives.exists = function (path) {
    return FS.analyzePath(path).exists;
  };

  function pull() {
    return new Promise(function (resolve, reject) {
      FS.syncfs(true, function (error) {
        if (error) reject(error);
        else resolve();
      });
    });
  }

  // Reads the drives from the storage, once this page holds them.
  drives.open = function () {
    FS.mkdir(root);
    return indexedDbOpens()
      .then(function (opens) {
        if (!opens) return;
        FS.mount(IDBFS, {}, root);
        var mount = FS.lookupPath(root).node.mount;
        return pull().then(function () {
          return Promise.all([localSet(mount), storedSet(mount)]);
        }).then(function (sets) {
          seenHere = times(sets[0]);
          seenStored = times(sets[1]);
          drives.persistent = true;
        }, function () {
          FS.unmount(root);
        });
      })
      .then(function () {
        if (!drives.exists(drives.drawings)) FS.mkdir(drives.drawings);
        // The default template at the first start, as make run puts it in place.
        if (!drives.exists(root + '/KORVANE.TMP')) {
          drives.firstVisit = true;
          FS.writeFile(root + '/KORVANE.TMP', FS.readFile('/defaults/KORVANE.TMP'));
        }
        return drives.sync().catch(function () {});
      });
  };
})();
