// The rasters the game asked for, by its ids: pictures drawn at exactly their size and texts
// drawn as laid out, each made once and handed to the home that paints them.
import { currentHome, rasterCanvas } from './homes.js';
import { warnOnce } from './page.js';
import { load } from './pictures.js';
import { drawText } from './texts.js';

const pictures = new Map(); // raster id -> {path, width, height, made}
const texts = new Set(); // raster ids of the texts the painter holds
const textsAhead = new Map(); // id -> how to make it: texts of the coming scene, made when idle

export function pictureRaster(id) {
  return pictures.get(id);
}

export function addPictureRaster(id, path, width, height) {
  const r = { path: path, width: width, height: height, made: false };
  pictures.set(id, r);
  return r;
}

// A text of a coming scene, made in idle time or when a frame first shows it.
export function addTextAhead(spec) {
  textsAhead.set(spec.id, spec);
}

export function textAhead(id) {
  return textsAhead.get(id);
}

// The next text of a coming scene still to make, or undefined.
export function nextTextAhead() {
  return textsAhead.values().next().value;
}

export function textsAheadLeft() {
  return textsAhead.size;
}

export function dropPictureRaster(id) {
  pictures.delete(id);
}

export function dropTextRaster(id) {
  texts.delete(id);
  textsAhead.delete(id);
}

// Makes a picture raster's pixels (an SVG drawn at exactly its size) and hands them to the
// painter, once; false while its picture is on its way, missing or cannot be drawn.
export function makeRaster(id, r) {
  if (r.made) return true;
  const s = load(r.path);
  const home = currentHome();
  if (s.state !== 'ready' || !home) return false;
  try {
    const c = rasterCanvas(r.width, r.height);
    // Drawn at once (a canvas read often is not deferred): the SVG's raster is made here,
    // not where the bitmap is first drawn.
    const g = c.getContext('2d', { willReadFrequently: true });
    if (s.box) g.drawImage(s.img, s.box[0], s.box[1], s.box[2], s.box[3], 0, 0, r.width, r.height);
    else g.drawImage(s.img, 0, 0, r.width, r.height);
    home.add('picture', id, c);
  } catch (e) {
    s.state = 'broken';
    warnOnce('picture:' + r.path, 'picture could not be drawn: ' + r.path + ' (' + e + ')');
    return false;
  }
  r.made = true;
  return true;
}

export function makeTextRaster(spec) {
  textsAhead.delete(spec.id);
  currentHome().add('text', spec.id, drawText(spec, rasterCanvas));
  texts.add(spec.id);
}

export function rasterCounts() {
  return { rasters: pictures.size, texts: texts.size };
}
