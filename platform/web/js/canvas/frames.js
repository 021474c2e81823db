// One planned frame carried out: the raster operations before it applied, and its records
// handed to the home that paints them once every picture it shows is here.
import { gameRunning, rasterMissing } from './game_calls.js';
import { chooseHome, currentHome } from './homes.js';
import { element, warnOnce } from './page.js';
import { loadAll, load, source } from './pictures.js';
import {
  addPictureRaster,
  dropPictureRaster,
  dropTextRaster,
  makeRaster,
  makeTextRaster,
  pictureRaster,
  textAhead,
} from './rasters.js';
import { makeAhead, makeTextAhead, readInPause, readLater, readSoon } from './read_ahead.js';
import { F, FIELDS, H, KIND, OP } from './record_layout.js';
import { fontsPending } from './texts.js';

const strings = []; // the game's interned strings, by id

export function intern(id, text) {
  strings[id] = text;
}

export function forgetStrings() {
  strings.length = 0;
}

function applyMakes(ops) {
  let i = 0;
  const drops = [],
    needed = [];
  while (i < ops.length) {
    const op = ops[i];
    if (op === OP.makePicture || op === OP.makeAhead) {
      const r = addPictureRaster(ops[i + 1], strings[ops[i + 2]], ops[i + 3], ops[i + 4]);
      // A picture the frame needs starts loading now; a coming scene's load, and then make
      // their rasters, in idle time.
      if (op === OP.makeAhead) makeAhead(ops[i + 1]);
      else needed.push(r.path);
      i += 5;
    } else if (op === OP.makeText || op === OP.makeTextAhead) {
      const n = ops[i + 5],
        lines = [];
      for (let k = 0; k < n; ++k) {
        const at = i + 8 + k * 3;
        lines.push({ text: strings[ops[at]], x: ops[at + 1], baseline: ops[at + 2] });
      }
      const spec = {
        id: ops[i + 1],
        width: ops[i + 2],
        height: ops[i + 3],
        px: ops[i + 4],
        lines: lines,
        font: strings[ops[i + 6]],
        rtl: ops[i + 7] === 1,
      };
      if (op === OP.makeTextAhead) makeTextAhead(spec);
      else makeTextRaster(spec);
      i += 8 + n * 3;
    } else if (op === OP.readPicture) {
      readSoon(strings[ops[i + 1]]);
      i += 2;
    } else if (op === OP.readLater) {
      readLater();
      i += 1;
    } else if (op === OP.readInPause) {
      readInPause(strings[ops[i + 1]]);
      i += 2;
    } else if (op === OP.dropPicture || op === OP.dropText) {
      drops.push(op, ops[i + 1]);
      i += 2;
    } else {
      warnOnce('op', 'unknown drawing operation ' + op);
      break;
    }
  }
  // What the frame shows is read now.
  loadAll(needed, true);
  return drops;
}

// Drops come after the frame's draws: a raster the frame still shows may go at its end. The
// painter is told kind and id of each.
function dropList(drops) {
  const out = [];
  for (let i = 0; i < drops.length; i += 2) {
    const picture = drops[i] === OP.dropPicture;
    if (picture) dropPictureRaster(drops[i + 1]);
    else dropTextRaster(drops[i + 1]);
    out.push(picture ? 'picture' : 'text', drops[i + 1]);
  }
  return out;
}

// True when every picture the frame shows can be drawn now (or is known to be missing).
function picturesReady(d) {
  for (let o = 0; o < d.length; o += FIELDS) {
    if (d[o + F.kind] !== KIND.picture) continue;
    const r = pictureRaster(d[o + F.raster]);
    if (r && load(r.path).state === 'loading') return false;
  }
  return true;
}

// Every raster the frame shows is made before the frame goes to the painter. A command
// shown for the first time always changed its region, so this makes no more than the
// frame draws.
function makeShownRasters(d) {
  for (let o = 0; o < d.length; o += FIELDS) {
    if (d[o + F.kind] === KIND.text && textAhead(d[o + F.raster]))
      makeTextRaster(textAhead(d[o + F.raster]));
    if (d[o + F.kind] !== KIND.picture || d[o + F.reachWidth] <= 0) continue;
    const id = d[o + F.raster],
      r = pictureRaster(id);
    if (r) makeRaster(id, r);
  }
}

// Tells the game of each raster of the frame whose picture cannot be read, once; true when
// it learnt of one, and plans the frame again without it (a particle then sparkles).
const reportedMissing = new Set();
function reportMissing(d) {
  let told = false;
  for (let o = 0; o < d.length; o += FIELDS) {
    if (d[o + F.kind] !== KIND.picture) continue;
    const id = d[o + F.raster],
      r = pictureRaster(id);
    if (!r || r.made || reportedMissing.has(id) || !source(r.path)) continue;
    if (source(r.path).state !== 'broken' || !gameRunning()) continue;
    reportedMissing.add(id);
    rasterMissing(id);
    told = true;
  }
  return told;
}

// The frame on the canvas; false when it waits for its pictures or fonts (the canvas keeps the
// previous one), null when the page has no canvas.
export function paintFrame(head, d, ops) {
  const el = element();
  if (!el) return null;
  chooseHome(el);
  const drops = applyMakes(ops);
  // A scene whose pictures are still on their way is not shown half drawn: the canvas keeps
  // the previous frame until they are here.
  const ready = picturesReady(d) && !fontsPending();
  // Nothing changed: the canvas is not touched at all, so the browser has nothing to redo.
  if (!ready || (!head[H.full] && head[H.regions] === 0)) {
    currentHome().drop(dropList(drops));
    return ready;
  }
  makeShownRasters(d);
  if (reportMissing(d)) {
    currentHome().drop(dropList(drops));
    return false;
  }
  currentHome().frame(head, d, dropList(drops));
  return true;
}
