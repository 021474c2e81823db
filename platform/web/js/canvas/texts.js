// The game's texts on the page: their fonts, fetched when first needed, their measures for the
// game's layout, and their pixels drawn as the game laid them out.
import { fontsChanged } from './game_calls.js';
import { GECKO, makeCanvas, warnOnce } from './page.js';

// Texts' fonts by their file in the site: each language has its own, fetched when the game
// first asks for it (the game in Japanese never downloads the Arabic one).
const faces = new Map(); // font path -> {family, state: 'loading' | 'ready' | 'failed'}
let fontsLoading = 0; // fonts asked for and still on their way: frames wait for them
let textsRightToLeft = 0; // texts made running right to left, for the tests
let probe = null;

// A font of the game's texts, loading from its first use on. Until it is here, frames wait
// and the game is told once it is (or never will be), to measure its texts again.
export function faceOf(path) {
  let face = faces.get(path);
  if (face) return face;
  // The first is the page's language's font (the rounded one for English), by the name the
  // page's font has always had; a font of another language follows it with its number.
  face = { family: 'JuiceMakerText' + (faces.size ? faces.size : ''), state: 'failed' };
  faces.set(path, face);
  if (typeof FontFace === 'undefined' || !document.fonts) return face;
  face.state = 'loading';
  ++fontsLoading;
  new FontFace(face.family, 'url(' + path + ')', { weight: 'bold' })
    .load()
    .then(
      function (loaded) {
        document.fonts.add(loaded);
        face.state = 'ready';
      },
      function (e) {
        warnOnce(
          'font:' + path,
          'font could not be loaded: ' + path + ' (' + e + '); texts use a system font',
        );
      },
    )
    .then(function () {
      if (face.state === 'loading') face.state = 'failed';
      --fontsLoading;
      // A WebKitGTK context that measured in the stand-in font still measures the next line
      // in it once the font is here ("Loading…" at 36 px: 197.5 px, where the font gives
      // 146.2), and the splash drew that line 26 px left of its place. A new context measures
      // in the font the texts are then drawn in.
      probe = null;
      fontsChanged();
    });
  return face;
}

// True while a font asked for is still on its way.
export function fontsPending() {
  return fontsLoading > 0;
}

// A text's font at px pixels per em, laid out without kerning as the desktop's font library
// does, in its direction. Lines are placed by their left edge whichever way they run.
function setFont(g, px, path, rtl) {
  g.font = 'bold ' + px + 'px ' + faceOf(path).family + ', "DejaVu Sans", sans-serif';
  if ('fontKerning' in g) g.fontKerning = 'none';
  g.direction = rtl ? 'rtl' : 'ltr';
  g.textAlign = 'left';
}

function probeAt(px, path, rtl) {
  if (!probe) probe = makeCanvas(1, 1).getContext('2d');
  setFont(probe, px, path, rtl);
  return probe;
}

// Some engines add up a line's advances rounded to whole pixels (WebKitGTK on a screen of
// scale 1), which would wrap a line near its box's width elsewhere than the others do.
// Measured at many times the size, the rounding shrinks by as much (not past Firefox's
// largest canvas font, about 2000 px, above which it measures another size).
const MEASURE_PIXELS = 1024;

// Firefox ESR keeps a large font size only in steps (measured: 4 px from about 256 px, 8 px
// from 512 px): a font of 988 px (a 38 px line 26 times) is drawn and measured at another size,
// its glyphs up to a pixel off and its ink a pixel wider, which moves the line's box. Sizes
// that are a multiple of 8 are kept as asked.
function enlargement(px) {
  let k = Math.max(1, Math.floor(MEASURE_PIXELS / px));
  if (GECKO) while (k > 1 && (px * k) % 8 !== 0) --k;
  return k;
}

// A text's pixels on a canvas from canvasOf(w, h), its lines where the game laid them out.
export function drawText(spec, canvasOf) {
  const px = spec.px,
    lines = spec.lines;
  const c = canvasOf(spec.width, spec.height);
  // Drawn at once rather than deferred, like a picture's raster, so a worker is handed pixels.
  const g = c.getContext('2d', { willReadFrequently: true });
  // Drawn large and scaled down, for the same reason as measured so: glyphs land where their
  // exact advances put them.
  const big = enlargement(px);
  setFont(g, px * big, spec.font, spec.rtl);
  g.setTransform(1 / big, 0, 0, 1 / big, 0, 0);
  g.fillStyle = '#fff';
  g.textBaseline = 'alphabetic';
  for (let i = 0; i < lines.length; ++i)
    g.fillText(lines[i].text, lines[i].x * big, lines[i].baseline * big);
  if (spec.rtl) ++textsRightToLeft;
  return c;
}

// A line's width as drawn, counting ink that reaches left of the first glyph or past the
// last advance, and how far in the first glyph goes so that ink still shows.
export function measure(line, px, font, rtl) {
  const k = enlargement(px);
  const m = probeAt(px * k, font, rtl).measureText(line);
  const minX = Math.min(0, Math.floor(-(m.actualBoundingBoxLeft || 0) / k));
  const maxX = Math.max(Math.round(m.width / k), Math.ceil((m.actualBoundingBoxRight || 0) / k));
  return { width: maxX - minX, shift: -minX };
}

// Line metrics the way the desktop's font library rounds them: ascent and descent each
// rounded up to whole pixels, lines one font height apart.
export function metrics(px, font) {
  const m = probeAt(px, font, false).measureText('Hg');
  const ascentF = m.fontBoundingBoxAscent !== undefined ? m.fontBoundingBoxAscent : px * 0.9;
  const descentF = m.fontBoundingBoxDescent !== undefined ? m.fontBoundingBoxDescent : px * 0.25;
  const ascent = Math.ceil(ascentF - 1e-4);
  const descent = -Math.ceil(-descentF - 1e-4);
  return { ascent: ascent, height: ascent + descent };
}

// What the tests read of the fonts and texts.
export function fontStats() {
  return {
    fontLoaded: Array.from(faces.values()).some(function (f) {
      return f.state === 'ready';
    }),
    fonts: Array.from(faces.keys()),
    textsRightToLeft: textsRightToLeft,
  };
}
