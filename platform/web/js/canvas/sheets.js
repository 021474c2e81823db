// A browser makes every SVG image a document of its own, and on a slow phone each costs about
// as much to set up as a small picture's whole text to parse (Chromium at 4×: 12 ms, then
// 1 ms a kilobyte). Pictures read together are laid out as one document, a sheet, each in its
// own box with its ids made its own, and drawn from their boxes: the same pixels in Chromium
// and WebKit, and the selection scene's pictures read in half the time. Firefox ESR draws some
// pictures from a sheet with other pixels (4 of that scene's 10, by up to 159 of 255), so
// there each picture is read alone. A sheet is kept small enough to be parsed between two
// frames.
import { pictureText } from './bundle_reader.js';
import { drawn as everDrawn } from './first_frame.js';
import { GECKO } from './page.js';

export const SHEETS = !GECKO;
const SHEET_TEXT = 8000;
const FIRST_SHEET_TEXT = 65536; // before the first frame, when no frame waits
const SHEET_ROW = 4096; // widest row of boxes, in the pictures' own pixels
const SVG_SIZE = /^<svg\b[^>]*?\swidth="([\d.]+)"[^>]*?\sheight="([\d.]+)"/;

function sheetPart(text, k, x, y) {
  const own = 'p' + k + '-';
  return text
    .replace(/\sid="([^"]+)"/g, ' id="' + own + '$1"')
    .replace(/url\(#([^)]+)\)/g, 'url(#' + own + '$1)')
    .replace(/href="#([^"]+)"/g, 'href="#' + own + '$1"')
    .replace(/^<svg\b/, '<svg x="' + x + '" y="' + y + '"');
}

// One sheet of the pictures at `paths`, each of the size in `sizes` (as its text gives it):
// the sheet's address, and the box each picture lies in on it.
export function sheetOf(paths, sizes) {
  const parts = [],
    boxes = [];
  let rowX = 0,
    rowY = 0,
    rowH = 0,
    width = 0;
  paths.forEach(function (path, k) {
    const w = Math.ceil(sizes[k][0]),
      h = Math.ceil(sizes[k][1]);
    if (rowX > 0 && rowX + w > SHEET_ROW) {
      rowY += rowH + 2;
      rowX = 0;
      rowH = 0;
    }
    boxes.push([rowX, rowY, sizes[k][0], sizes[k][1]]);
    parts.push(sheetPart(pictureText(path), k, rowX, rowY));
    rowX += w + 2;
    rowH = Math.max(rowH, h);
    width = Math.max(width, rowX);
  });
  const height = rowY + rowH;
  const url =
    'data:image/svg+xml;charset=utf-8,' +
    encodeURIComponent(
      '<svg xmlns="http://www.w3.org/2000/svg" width="' +
        width +
        '" height="' +
        height +
        '" viewBox="0 0 ' +
        width +
        ' ' +
        height +
        '">' +
        parts.join('') +
        '</svg>',
    );
  return { url: url, boxes: boxes };
}

// The bundle's text of a picture and its size, when it can go on a sheet.
export function sheetSize(path) {
  const text = pictureText(path);
  const m = typeof text === 'string' && SVG_SIZE.exec(text);
  return m && +m[1] > 0 && +m[2] > 0 ? [+m[1], +m[2]] : null;
}

// As many of `paths` (from the front) as make one sheet, counted by their text.
export function oneSheetOf(paths) {
  if (!SHEETS) return paths.slice(0, 1);
  const out = [];
  let text = 0;
  for (let i = 0; i < paths.length; ++i) {
    const t = pictureText(paths[i]);
    const n = typeof t === 'string' ? t.length : SHEET_TEXT;
    // Before the first frame there is no frame to keep: the first scene's pictures make one
    // document, which a browser sets up once (a tenth of a second sooner on a slowed phone).
    if (out.length > 0 && text + n > (everDrawn ? SHEET_TEXT : FIRST_SHEET_TEXT)) break;
    out.push(paths[i]);
    text += n;
  }
  return out;
}

// Takes one sheet's worth of paths off the front of `queue`.
export function takeSheet(queue) {
  return queue.splice(0, oneSheetOf(queue).length);
}
