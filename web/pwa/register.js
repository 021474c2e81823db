// Makes the site work offline after the first visit. Registered after the load event so it
// never competes with the game's first frame.
(function () {
  if (!('serviceWorker' in navigator)) return;
  // A new version installed during an earlier visit waits while the old one still controls a
  // page. This visit started on the old files, so swap now and start again on the new ones
  // rather than let the two versions mix.
  let reloading = false;
  function takeWaiting(reg) {
    if (reg.waiting && navigator.serviceWorker.controller) reg.waiting.postMessage('take-over');
  }
  navigator.serviceWorker.addEventListener('controllerchange', function () {
    if (reloading || !window.jmPwa.hadController) return;
    reloading = true;
    location.reload();
  });
  window.jmPwa = { hadController: !!navigator.serviceWorker.controller, registration: null };
  window.addEventListener('load', function () {
    navigator.serviceWorker
      .register('sw.js', { updateViaCache: 'none' })
      .then(function (reg) {
        window.jmPwa.registration = reg;
        takeWaiting(reg);
      })
      .catch(function (err) {
        console.warn('offline play unavailable: ' + err.message);
      });
  });
})();
