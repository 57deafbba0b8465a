// The drives of the browser page: C: is /korvane, B: its drawings folder, both
// kept in the browser's IndexedDB and read back at every start. Where the
// browser keeps nothing for the page, they live in memory and the page says so.
(function () {
  var root = '/korvane';
  var drives = {
    root: root,
    drawings: root + '/drawings',
    persistent: false,
    chain: Promise.resolve(),
    onChange: function () {},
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

  // What this page last had in step with the storage: each path and its
  // time. Only what changed here since is written, and only what was removed
  // here is deleted, so that a second page of the same site, saving its own
  // drawings, loses none of them to this one.
  var inStep = {};
  function localSet(mount) {
    return new Promise(function (resolve, reject) {
      IDBFS.getLocalSet(mount, function (error, local) {
        if (error) reject(error);
        else resolve(local);
      });
    });
  }
  function remember(local) {
    inStep = {};
    Object.keys(local.entries).forEach(function (path) {
      inStep[path] = local.entries[path].timestamp.getTime();
    });
  }

  // Stores what changed in memory since the last write, in one transaction:
  // all of it or, when the storage refuses (full), none of it.
  function push() {
    if (!drives.persistent) return Promise.resolve();
    var mount = FS.lookupPath(root).node.mount;
    return localSet(mount).then(function (local) {
      var changed = Object.keys(local.entries).filter(function (path) {
        return inStep[path] !== local.entries[path].timestamp.getTime();
      });
      var gone = Object.keys(inStep).filter(function (path) {
        return !local.entries[path];
      });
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
          transaction.oncomplete = function () {
            remember(local);
            resolve();
          };
          transaction.onabort = function () {
            reject(transaction.error || new Error('the storage refused the write'));
          };
          changed.sort().forEach(function (path) {
            IDBFS.loadLocalEntry(path, function (error, entry) {
              if (error) return transaction.abort();
              store.put(entry, path);
            });
          });
          gone.sort().reverse().forEach(function (path) {
            store.delete(path);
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

  drives.ready = new Promise(function (resolve) {
    Module.preRun = Module.preRun || [];
    Module.preRun.push(function () {
      addRunDependency('korvane-drives');
      FS.mkdir(root);
      indexedDbOpens()
        .then(function (opens) {
          if (!opens) return;
          FS.mount(IDBFS, {}, root);
          return pull().then(function () {
            return localSet(FS.lookupPath(root).node.mount);
          }).then(function (local) {
            remember(local);
            drives.persistent = true;
          }, function () {
            FS.unmount(root);
          });
        })
        .then(function () {
          if (!drives.exists(drives.drawings)) FS.mkdir(drives.drawings);
          // The default template at the first start, as make run puts it in place.
          if (!drives.exists(root + '/KORVANE.TMP')) FS.writeFile(root + '/KORVANE.TMP', FS.readFile('/defaults/KORVANE.TMP'));
          return drives.sync().catch(function () {});
        })
        .then(function () {
          return Module.korvaneBeforeStart ? Module.korvaneBeforeStart() : null;
        })
        .then(function () {
          resolve();
          removeRunDependency('korvane-drives');
        });
    });
  });
})();
