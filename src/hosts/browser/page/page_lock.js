// One tab at a time holds the drives, through the Web Locks API: a second
// tab of the site says that KORVANE is open elsewhere and offers to take it
// over; the tab it is taken from leaves the program at once and writes
// nothing more. Without the API (an old browser) the page runs as it is.
(function () {
  var kLockName = 'korvane-drives';
  var lock = {
    onLost: function () {},
  };
  Module.korvaneLock = lock;

  // Holds the lock until the page goes; `lost` runs when another tab takes it.
  function hold(options, granted) {
    return navigator.locks.request(kLockName, options, function (held) {
      if (!held) return null;
      granted();
      return new Promise(function () {});
    }).then(function (result) {
      if (result === null) return 'busy';
    }, function (error) {
      if (error && error.name === 'AbortError') lock.onLost();
    });
  }

  // Settles once this tab holds the drives; `offer(takeOver)` shows the
  // visitor the way to take them from the tab that has them.
  lock.acquire = function (offer) {
    return new Promise(function (resolve) {
      if (!navigator.locks) return resolve();
      hold({ ifAvailable: true }, resolve).then(function (busy) {
        if (busy !== 'busy') return;
        offer(function takeOver() {
          hold({ steal: true }, resolve);
        });
      });
    });
  };
})();
