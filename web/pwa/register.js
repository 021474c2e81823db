// Makes the site work offline after the first visit. A first visit lets the worker in only once
// the page has drawn and fetched what it asked for, so that the worker keeps the copies the
// browser already has instead of competing with the game's first frame for the same bytes.
(function () {
  if (!('serviceWorker' in navigator)) return;
  // A new version installed during an earlier visit waits while the old one still controls a
  // page. A page that has not been touched yet is at its start and can swap and start again on
  // the new files rather than let two versions mix; once a child plays, the page keeps the
  // version it started with (the new one comes at the next start).
  let touched = false;
  let asked = false;
  let reloading = false;
  window.addEventListener(
    'pointerdown',
    function () {
      touched = true;
    },
    true,
  );
  window.addEventListener(
    'keydown',
    function () {
      touched = true;
    },
    true,
  );
  function takeWaiting(reg) {
    if (touched || asked || !reg.waiting || !navigator.serviceWorker.controller) return;
    asked = true;
    reg.waiting.postMessage('take-over');
  }
  navigator.serviceWorker.addEventListener('controllerchange', function () {
    if (reloading || !asked || touched) return;
    reloading = true;
    location.reload();
  });
  window.jmPwa = { hadController: !!navigator.serviceWorker.controller, registration: null };

  // An installing worker asks what this page has fetched, and keeps of the languages' files
  // only those: the page chose its language, its words and its font. (A worker cannot tell by
  // itself: some browsers answer its "only from the cache" requests from the network.)
  navigator.serviceWorker.addEventListener('message', function (event) {
    if (event.data !== 'files-fetched' || !event.ports || !event.ports[0]) return;
    var fetched = performance.getEntriesByType('resource').map(function (e) {
      return e.name;
    });
    event.ports[0].postMessage(fetched);
  });
  navigator.serviceWorker.startMessages();

  function register() {
    if (window.jm && window.jm.status === 'error') return; // a page that failed keeps its message
    navigator.serviceWorker
      // Named after the build of the game's code this page runs, the one the worker keeps.
      .register('sw.js?code=' + encodeURIComponent((window.jm && window.jm.code) || 'juicemaker'), {
        updateViaCache: 'none',
      })
      .then(function (reg) {
        window.jmPwa.registration = reg;
        takeWaiting(reg);
      })
      .catch(function (err) {
        console.warn('offline play unavailable: ' + err.message);
      });
  }
  // A page the worker already serves costs the network nothing, and registering early lets a
  // waiting version take over while the page is still at its start.
  if (navigator.serviceWorker.controller || !window.jmPage)
    window.addEventListener('load', register);
  else window.jmPage.whenSettled(register);
})();
