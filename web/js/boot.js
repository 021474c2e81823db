// Page start-up: the state of the run for the page and its tests, and the hold on the game's
// first frame until the drawing side has the font and the first scene's pictures.
(function () {
  'use strict';
  window.jm = { trace: [], status: 'loading', exitCode: null, frames: 0, firstFrameMs: null };

  // The stored answers (the privacy question) must outlast days away: browsers that clear a
  // site's storage when space runs short, or after a week unvisited, keep it when asked to.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persisted()
      .then(function (kept) { return kept || navigator.storage.persist(); })
      .then(function (kept) { window.jm.storage = kept ? 'persistent' : 'best-effort'; },
            function () { window.jm.storage = 'best-effort'; });
  } else {
    window.jm.storage = 'unavailable';
  }

  function fail(why) {
    window.jm.status = 'error';
    console.warn('juicemaker: ' + why);
  }

  window.Module = {
    canvas: document.getElementById('jm-canvas'),
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    onAbort: function (what) { fail('stopped: ' + what); },
    preRun: [function () {
      // The wasm downloads and compiles meanwhile; only the run waits.
      const canvas = window.jmCanvas;
      if (!canvas || !canvas.ready) return;
      Module.addRunDependency('jm-canvas-ready');
      Promise.resolve(canvas.ready).then(
        function () { Module.removeRunDependency('jm-canvas-ready'); },
        function (error) {
          // Missing pictures draw nothing; the game still plays.
          console.warn('juicemaker: the drawing side did not get ready: ' + error);
          Module.removeRunDependency('jm-canvas-ready');
        });
    }],
  };
})();
