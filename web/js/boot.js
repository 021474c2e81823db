// Page start-up: the state of the run for the page and its tests, and the hold on the game's
// first frame until the drawing side has the font and the first scene's pictures.
(function () {
  'use strict';
  window.jm = { trace: [], status: 'loading', exitCode: null, frames: 0, firstFrameMs: null };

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
