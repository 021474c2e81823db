// Carries out, on the page's <canvas>, the frames the game plans in wasm: the plan says where
// every command lands, which raster it is drawn from, which rasters to make and to drop, and
// which regions changed. This side fetches pictures and makes rasters (canvas/); the painter
// (painter.js) copies them onto the canvas, in a worker that owns the canvas where the browser
// allows it, else here. What the game calls is window.jmCanvas, below.
import {
  keepReading,
  scenePictures,
  startReadingBundle,
  whenKnown,
} from './canvas/bundle_reader.js';
import { markDrawn, drawn as everDrawn } from './canvas/first_frame.js';
import { forgetStrings, intern, paintFrame } from './canvas/frames.js';
import { askRedraw } from './canvas/game_calls.js';
import {
  choosePainter,
  currentHome,
  frameWaiting,
  paintStats,
  paintTimes,
  painting,
} from './canvas/homes.js';
import { element } from './canvas/page.js';
import { preload, source, whenAPictureArrives } from './canvas/pictures.js';
import { rasterCounts } from './canvas/rasters.js';
import { H, OUTPUT, setLayout } from './canvas/record_layout.js';
import { faceOf, fontStats, measure, metrics } from './canvas/texts.js';

let wantW = 0,
  wantH = 0; // the backing store the screen asked for, applied at the next frame
const SIDES = ['top', 'right', 'bottom', 'left'];
const NO_INSETS = { top: 0, right: 0, bottom: 0, left: 0 };
let wantInsets = NO_INSETS; // the screen's safe area, likewise
let lastHeader = null; // the last frame drawn: its viewport maps the pointer
let held = false; // the last frame waits for pictures still on their way
let frames = 0;
const drawMs = []; // recent whole-frame draw times, for the benchmark

// A frame held back for its pictures is shown as soon as they are all here, even when the
// game draws no newer one (a stopped test page, a game waiting for a touch).
whenAPictureArrives(function () {
  if (held) askRedraw();
});

// The canvas's backing store as the last frame sized it (a canvas a worker owns no longer
// says so itself); before that, the one the game plans for when the screen has not said.
function backing() {
  if (lastHeader) return { width: lastHeader[H.outputWidth], height: lastHeader[H.outputHeight] };
  if (OUTPUT) return { width: OUTPUT.width, height: OUTPUT.height };
  const el = element();
  return { width: el ? el.width : 0, height: el ? el.height : 0 };
}

startReadingBundle();
const painterChosen = choosePainter(function () {
  return [wantW, wantH];
});
// The game starts once it is known where frames are painted, and says which scene it starts
// on; its first frame waits for that scene's pictures.
const ready = painterChosen;
let firstSceneRead = false;

// Before the first frame: the pictures of the scene the game starts on. Nothing else waits.
function startsOn(scene) {
  whenKnown()
    .then(function () {
      const named = scenePictures(scene);
      // A scene the bundle does not know still starts: its pictures load as drawn.
      if (Array.isArray(named)) return preload(named);
    })
    .then(function () {
      firstSceneRead = true;
    });
}

window.jmCanvas = {
  ready: ready,
  startsOn: startsOn,
  // Whether the first scene's pictures are here, or known missing: the first frame waits.
  firstSceneRead: function () {
    return firstSceneRead;
  },
  // The page's one game canvas (input and screen find it here too).
  element: element,
  preload: preload,

  layout: setLayout,
  intern: intern,
  // The font a language's texts will be drawn in: fetched now, before the first text needs it.
  expectFont: function (path) {
    faceOf(path);
  },
  forgetStrings: forgetStrings,

  // The backing store the next frame is planned for (what the screen asked for, else the
  // canvas's own), then the safe area the game is fitted inside: top, right, bottom, left;
  // then 1 when the last frame is still waiting to be painted and the next takes its place.
  outputSize: function () {
    const now = backing();
    return [
      wantW || now.width,
      wantH || now.height,
      wantInsets.top,
      wantInsets.right,
      wantInsets.bottom,
      wantInsets.left,
      frameWaiting() ? 1 : 0,
    ];
  },
  // The screen's new backing-store size and safe area (in backing pixels from each edge). The
  // canvas keeps showing its frame, stretched, until a frame planned for them replaces it, so
  // a resize never shows an empty canvas.
  resizeTo: function (w, h, insets) {
    const s = insets || NO_INSETS;
    const moved = SIDES.some(function (k) {
      return s[k] !== wantInsets[k];
    });
    ((wantW = w), (wantH = h));
    wantInsets = {};
    SIDES.forEach(function (k) {
      wantInsets[k] = Math.max(0, Math.round(s[k] || 0));
    });
    const now = backing();
    if (moved || now.width !== w || now.height !== h) askRedraw();
  },

  // One planned frame: its header, its records, and the raster operations before it.
  draw: function (head, records, ops) {
    const began = performance.now();
    const drawn = paintFrame(head, records, ops);
    held = !drawn;
    if (drawn) {
      lastHeader = Array.prototype.slice.call(head, 0, H.regions);
      // The rest of the pictures' texts are read once the first frame is out.
      if (!everDrawn) setTimeout(keepReading, 0);
      markDrawn();
      ++frames;
      drawMs.push(performance.now() - began);
      if (drawMs.length > 600) drawMs.shift();
    }
    return drawn;
  },

  // Draws the last frame again (the backing store was resized and so cleared).
  redraw: askRedraw,

  measure: measure,
  metrics: metrics,

  // The viewport of the page's canvas now, for the pointer mapping.
  viewport: function () {
    // Before the first frame nothing is shown for a pointer to land on.
    if (!lastHeader) return { scale: 1, offsetX: 0, offsetY: 0, rect: { x: 0, y: 0, w: 0, h: 0 } };
    return {
      scale: lastHeader[H.scale],
      offsetX: lastHeader[H.offsetX],
      offsetY: lastHeader[H.offsetY],
      // The game's own area in backing pixels, bars left out.
      rect: {
        x: lastHeader[H.canvasX],
        y: lastHeader[H.canvasY],
        w: lastHeader[H.canvasWidth],
        h: lastHeader[H.canvasHeight],
      },
    };
  },

  // True when the canvas shows the last frame the game drew (none is held back for pictures).
  settled: function () {
    return everDrawn && !held && currentHome().settled();
  },
  // How a picture's reading went: 'loading', 'ready', 'broken', or null when never asked for.
  pictureState: function (path) {
    const s = source(path);
    return s ? s.state : null;
  },
  // Where the frames are painted: 'worker' or 'page'.
  painting: painting,
  backing: backing,
  // When the recent frames reached the canvas (milliseconds since 1970, oldest first).
  paintTimes: paintTimes,

  stats: function () {
    const sorted = drawMs.slice().sort(function (x, y) {
      return x - y;
    });
    const at = function (list, share) {
      return list.length ? list[Math.min(list.length - 1, Math.floor(list.length * share))] : 0;
    };
    const paint = paintStats();
    const counts = rasterCounts();
    const fonts = fontStats();
    return {
      frames: frames,
      rasters: counts.rasters,
      texts: counts.texts,
      fontLoaded: fonts.fontLoaded,
      fonts: fonts.fonts,
      textsRightToLeft: fonts.textsRightToLeft,
      painting: painting(),
      merged: paint.merged,
      paintMsMedian: at(paint.paintMs, 0.5),
      drawMsMedian: at(sorted, 0.5),
      drawMsP99: at(sorted, 0.99),
    };
  },
};
