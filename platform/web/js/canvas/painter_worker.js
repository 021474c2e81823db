// The worker that paints the frames where the browser lets a worker own the canvas: started
// from the page's own copy of the painter's script, and handed the canvas as soon as it has
// shown that it can draw on one.
import { element, warnOnce } from './page.js';

// WebKit has everything worker painting needs, but WebKitGTK 2.50's page process crashed a few
// seconds into the second visit of a page whose canvas a worker owned: there the page paints.
// The page itself tells WebKit (window.jm.webkit).
function workerCanvasCrashes() {
  return !!(window.jm && window.jm.webkit);
}

// Worker painting, where the browser has all it needs: a canvas a worker can own and
// bitmaps that cross to it. window.jmPaintOnPage keeps the painting here (the tests use it to
// hold both ways to the same pixels). Resolves to null, or to the way to the worker:
// postMessage(message, transfer), whenReady(f) (its canvas is set up), onPainted(f) (each frame
// it painted). wantedSize() gives the backing store the canvas is handed over at.
export function startPainterWorker(wantedSize) {
  if (
    window.jmPaintOnPage ||
    workerCanvasCrashes() ||
    typeof Worker !== 'function' ||
    typeof OffscreenCanvas !== 'function' ||
    typeof jmPainter !== 'function' ||
    !jmPainter.script ||
    !OffscreenCanvas.prototype.transferToImageBitmap ||
    !HTMLCanvasElement.prototype.transferControlToOffscreen
  )
    return Promise.resolve(null);
  let ready = false,
    onReady = null,
    painted = null;
  return new Promise(function (resolve) {
    let worker;
    let decided = false;
    const give = function (w) {
      decided = true;
      clearTimeout(late);
      resolve(
        w && {
          postMessage: function (message, transfer) {
            w.postMessage(message, transfer);
          },
          whenReady: function (f) {
            if (ready) f();
            else onReady = f;
          },
          onPainted: function (f) {
            painted = f;
          },
        },
      );
    };
    // A worker that does not answer soon is not waited for: the page paints.
    const late = setTimeout(function () {
      give(null);
    }, 3000);
    try {
      // The page's own copy of the painter's script starts the worker: one download for both.
      worker = new Worker(
        URL.createObjectURL(new Blob([jmPainter.script], { type: 'text/javascript' })),
      );
    } catch (e) {
      give(null);
      return;
    }
    worker.onmessage = function (e) {
      if (e.data.type === 'ready') {
        ready = true;
        if (onReady) onReady();
        return;
      }
      if (e.data.type === 'painted') {
        if (painted) painted(e);
        return;
      }
      if (e.data.type !== 'hello') return;
      const el = element();
      if (!e.data.canPaint || !el || decided) {
        worker.terminate();
        give(null);
        return;
      }
      // Handed over at once, so the worker gets its canvas ready while the page loads.
      const offscreen = el.transferControlToOffscreen();
      const size = wantedSize();
      worker.postMessage({ type: 'canvas', canvas: offscreen, width: size[0], height: size[1] }, [
        offscreen,
      ]);
      give(worker);
    };
    worker.onerror = function (e) {
      warnOnce(
        'painter',
        'the painting worker did not start (' + (e.message || 'error') + '); the page paints',
      );
      give(null);
    };
  });
}
