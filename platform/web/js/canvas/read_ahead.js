// Work for idle time: rasters of the coming scene first (so the frame that first shows them
// only copies them), then the pictures of scenes further on that the game named, then
// the pictures the game left for real pauses, one at a time, so that none ever takes a frame's
// place.
import { asked, loadAll, readsStarted, source } from './pictures.js';
import {
  addTextAhead,
  makeRaster,
  makeTextRaster,
  nextTextAhead,
  pictureRaster,
  textsAheadLeft,
} from './rasters.js';
import { takeSheet, oneSheetOf } from './sheets.js';

const ahead = []; // raster ids to make while the page is idle
let aheadAsked = false;
let resting = []; // picture paths still to load, for scenes further on
let loadingRest = 0;
// Pictures of scenes further on that the game named while its first scene plays (the splash
// has the time a menu does not): read one sheet a step even without a real pause, until the
// scene changes; what is left then waits for real pauses, first in line.
let soon = [];

// A coming scene's picture raster, made in idle time.
export function makeAhead(id) {
  ahead.push(id);
  askIdle();
}

// A coming scene's text, made in idle time.
export function makeTextAhead(spec) {
  addTextAhead(spec);
  askIdle();
}

// A picture of a scene further on, read soon.
export function readSoon(path) {
  soon.push(path);
  askIdle();
}

// The scene changed: what was to be read soon waits for real pauses, first in line.
export function readLater() {
  resting = soon.concat(resting);
  soon = [];
}

// Loading a picture parses its SVG in one task of the page's (tens of milliseconds on a slow
// phone): only a real pause of that size takes one for a scene further on.
function roomForALoad(deadline) {
  if (!deadline || !deadline.timeRemaining) return true;
  return !deadline.didTimeout && deadline.timeRemaining() >= 15;
}

// The paths of the coming scene's rasters whose pictures are not being read yet, in order.
function unreadAhead() {
  const out = [];
  ahead.forEach(function (id) {
    const r = pictureRaster(id);
    if (r && !r.made && !asked(r.path) && out.indexOf(r.path) < 0) out.push(r.path);
  });
  return out;
}

function idleStep(deadline) {
  // A coming scene's texts first: a few milliseconds each, and all shown on its first frame.
  const text = nextTextAhead();
  if (text !== undefined) {
    makeTextRaster(text);
    return true;
  }
  while (ahead.length > 0) {
    const id = ahead.shift();
    const r = pictureRaster(id);
    if (!r || r.made) continue;
    const fresh = !asked(r.path);
    // Starting a load turns pictures' texts into an image: one sheet a step, so a scene's
    // worth never lands in one frame.
    if (fresh) loadAll(oneSheetOf([r.path].concat(unreadAhead())));
    const s = source(r.path);
    if (s.state === 'loading') {
      s.done.then(function () {
        ahead.push(id);
        askIdle();
      });
      if (fresh) return true;
      continue;
    }
    makeRaster(id, r);
    return true;
  }
  soon = unread(soon);
  if (soon.length > 0) {
    loadAll(takeSheet(soon));
    return true;
  }
  resting = unread(resting);
  if (resting.length > 0 && loadingRest < 1 && roomForALoad(deadline)) {
    const batch = takeSheet(resting);
    ++loadingRest;
    loadAll(batch);
    source(batch[0]).done.then(function () {
      --loadingRest;
      askIdle();
    });
    return true;
  }
  return false;
}

function unread(paths) {
  return paths.filter(function (p) {
    return !asked(p);
  });
}

// An image is read in the microtask after the script that set its address, so after the idle
// callback has measured its time: a step that started a read is the callback's last.
function onIdle(deadline) {
  aheadAsked = false;
  const loadsBefore = readsStarted();
  let more;
  do more = idleStep(deadline);
  while (
    more &&
    readsStarted() === loadsBefore &&
    deadline &&
    deadline.timeRemaining &&
    deadline.timeRemaining() > 8
  );
  if (
    more ||
    ahead.length > 0 ||
    textsAheadLeft() > 0 ||
    soon.length > 0 ||
    (resting.length > 0 && loadingRest < 1)
  )
    askIdle();
}

function askIdle() {
  if (aheadAsked) return;
  aheadAsked = true;
  // A busy page has little idle time: the coming scene's rasters still go on, a piece every
  // few frames; pictures for scenes further on wait for a real pause.
  const urgent = ahead.length > 0 || textsAheadLeft() > 0 || soon.length > 0;
  if (window.requestIdleCallback)
    window.requestIdleCallback(onIdle, urgent ? { timeout: 100 } : {});
  else setTimeout(onIdle, urgent ? 50 : 500);
}

// A picture the game names for the page's real pauses, after those it named before it.
export function readInPause(path) {
  resting.push(path);
  askIdle();
}
