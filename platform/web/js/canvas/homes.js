// Where frames are painted: on the page, by a worker that owns the canvas, or on the page until
// that worker is ready and then by it. Each home takes rasters, frames and drops alike.
import { makeCanvas, warnOnce } from './page.js';
import { startPainterWorker } from './painter_worker.js';
import { H, given as layoutGiven } from './record_layout.js';

let home = null; // chosen at the first frame
let painterWorker = null; // the way to the painting worker, when it started
const paintMs = []; // how long painting the recent frames took (in the worker, when there)
const paintedAt = []; // when the recent frames were painted, for the benchmark
let firstPaintMs = 0;
let framesMerged = 0; // frames the worker never painted alone: merged into a later one

// A frame is on the screen (ms: how long painting it took where it was painted; at: when
// it was painted, in milliseconds since 1970).
function shown(ms, at) {
  paintMs.push(ms);
  if (paintMs.length > 600) paintMs.shift();
  const when = at || performance.timeOrigin + performance.now();
  paintedAt.push(when);
  if (paintedAt.length > 20000) paintedAt.splice(0, 10000);
  if (!firstPaintMs) {
    firstPaintMs = when - performance.timeOrigin;
    if (window.jm) window.jm.firstPaintMs = firstPaintMs;
  }
}

// The page paints its frames itself.
function pageHome(el) {
  const painter = jmPainter(el, layoutGiven, makeCanvas);
  return {
    offscreen: false,
    add: function (kind, id, c) {
      painter.add(kind, id, c);
    },
    frame: function (head, records, drops) {
      const began = performance.now();
      painter.paint(head, records);
      for (let i = 0; i < drops.length; i += 2) painter.drop(drops[i], drops[i + 1]);
      shown(performance.now() - began);
    },
    drop: function (drops) {
      for (let i = 0; i < drops.length; i += 2) painter.drop(drops[i], drops[i + 1]);
    },
    settled: function () {
      return true;
    },
    waiting: function () {
      return false;
    },
    // Every raster it holds, for the worker that paints from now on.
    handOver: function (give) {
      painter.each(give);
    },
    release: function () {
      painter.clear();
      el.width = el.height = 0;
    },
  };
}

// A worker owns the canvas and paints there. One frame is on its way at a time: a frame the
// game plans meanwhile takes the place of the one still waiting, so a worker that falls behind
// never builds up a queue. The game is told at each plan that the last frame still waits, and
// its plan then redraws what changed in either.
function workerHome(worker) {
  worker.postMessage({ type: 'layout', layout: layoutGiven });
  let sent = 0,
    painted = 0,
    waiting = null;
  function send(f) {
    worker.postMessage({ type: 'frame', seq: ++sent, head: f.head, records: f.records }, [
      f.head.buffer,
      f.records.buffer,
    ]);
    if (f.drops.length) worker.postMessage({ type: 'drop', rasters: f.drops });
  }
  worker.onPainted(function (e) {
    painted = e.data.seq;
    if (e.data.failed) warnOnce('painter', 'a frame could not be painted: ' + e.data.failed);
    shown(e.data.ms, e.data.at);
    if (waiting && painted === sent) {
      send(waiting);
      waiting = null;
    }
    check();
  });
  let settledCallbacks = [];
  function check() {
    if (waiting || painted !== sent) return;
    const calls = settledCallbacks;
    settledCallbacks = [];
    calls.forEach(function (f) {
      f();
    });
  }
  return {
    offscreen: true,
    add: function (kind, id, c) {
      const image = c.transferToImageBitmap();
      worker.postMessage({ type: 'raster', kind: kind, id: id, image: image }, [image]);
    },
    frame: function (head, records, drops) {
      const f = {
        head: Float32Array.from(head),
        records: Float32Array.from(records),
        drops: drops,
      };
      if (painted === sent) send(f);
      else {
        if (waiting) {
          ++framesMerged;
          f.drops = waiting.drops.concat(f.drops);
        }
        waiting = f;
      }
    },
    // Whether the last frame is still waiting to be painted: the next takes its place.
    waiting: function () {
      return waiting !== null;
    },
    drop: function (drops) {
      if (!drops.length) return;
      if (waiting) waiting.drops = waiting.drops.concat(drops);
      else worker.postMessage({ type: 'drop', rasters: drops });
    },
    settled: function () {
      return !waiting && painted === sent;
    },
    // Calls back once every frame sent so far is painted.
    whenSettled: function (then) {
      settledCallbacks.push(then);
      check();
    },
  };
}

// A raster of the page's, as pixels that can cross to the worker.
function copyForWorker(image) {
  const o = new OffscreenCanvas(image.width, image.height);
  o.getContext('2d', { willReadFrequently: true }).drawImage(image, 0, 0);
  return o;
}

// The worker's canvas takes most of a second to set up on a slow phone and may not be ready
// for the first frame: until it is, frames are painted on a canvas of the page laid over the
// worker's. Once the worker is ready it is handed the rasters made so far and the last frame to
// paint whole, and the page's canvas goes once that frame is on the worker's.
function handOverHome(worker, el) {
  let onPage = null,
    cover = null,
    last = null,
    moving = false;
  const bridge = {
    offscreen: false,
    add: function (kind, id, c) {
      current().add(kind, id, c);
    },
    frame: function (head, records, drops) {
      if (!bridge.offscreen)
        last = { head: Float32Array.from(head), records: Float32Array.from(records) };
      current().frame(head, records, drops);
    },
    drop: function (drops) {
      current().drop(drops);
    },
    settled: function () {
      return !moving && current().settled();
    },
    waiting: function () {
      return current().waiting();
    },
  };
  let toWorker = null;
  function current() {
    if (bridge.offscreen) return toWorker;
    if (!onPage) {
      cover = document.createElement('canvas');
      cover.id = 'jm-page-canvas';
      cover.setAttribute('aria-hidden', 'true');
      el.parentNode.insertBefore(cover, el.nextSibling);
      onPage = pageHome(cover);
    }
    return onPage;
  }
  function moveToWorker() {
    toWorker = workerHome(worker);
    if (onPage)
      onPage.handOver(function (kind, id, image) {
        toWorker.add(kind, id, copyForWorker(image));
      });
    bridge.offscreen = true;
    if (!onPage) return;
    if (!last) {
      // Rasters made, nothing shown yet: the page's canvas has nothing to hand over.
      removeCover();
      return;
    }
    // The worker's canvas has never shown a frame: the last one is painted there whole.
    const head = new Float32Array(H.regions + 1);
    head.set(last.head.subarray(0, H.regions));
    head[H.full] = 1;
    moving = true;
    toWorker.frame(head, last.records, []);
    last = null;
    toWorker.whenSettled(function () {
      // One display frame later, so the worker's picture is on the screen before the page's goes.
      requestAnimationFrame(function () {
        requestAnimationFrame(function () {
          removeCover();
          moving = false;
        });
      });
    });
  }
  function removeCover() {
    onPage.release();
    cover.remove();
  }
  worker.whenReady(moveToWorker);
  return bridge;
}

// Chosen before the first frame: once the page has drawn on its canvas, no worker can own it.
// Settles once it is known whether a worker paints.
export function choosePainter(wantedSize) {
  return startPainterWorker(wantedSize).then(function (w) {
    painterWorker = w;
  });
}

// The home for the frames from the first on, chosen once: the worker's when it started, else
// the page's.
export function chooseHome(el) {
  if (home) return home;
  home = painterWorker ? handOverHome(painterWorker, el) : pageHome(el);
  return home;
}

// The home chosen, or null before the first frame.
export function currentHome() {
  return home;
}

// A raster handed to a worker painter is made on an OffscreenCanvas, whose pixels cross to
// the worker without a copy.
export function rasterCanvas(w, h) {
  return home && home.offscreen ? new OffscreenCanvas(w, h) : makeCanvas(w, h);
}

// Whether the last frame sent is still waiting to be painted.
export function frameWaiting() {
  return home ? home.waiting() : false;
}

// Where the frames are painted: 'worker' or 'page'.
export function painting() {
  return home ? (home.offscreen ? 'worker' : 'page') : null;
}

// When the recent frames reached the canvas (milliseconds since 1970, oldest first).
export function paintTimes() {
  return paintedAt.slice();
}

export function paintStats() {
  const sorted = paintMs.slice().sort(function (x, y) {
    return x - y;
  });
  return { merged: framesMerged, paintMs: sorted };
}
