// The pictures' images: each read once, from the bundle's text where it has it (several on one
// sheet), else from its own file, and known as loading, ready or broken.
import { BUNDLE_URL, pictureText, whenBundled } from './bundle_reader.js';
import { warnOnce } from './page.js';
import { SHEETS, oneSheetOf, sheetOf, sheetSize } from './sheets.js';

const sources = new Map(); // picture path -> {path, state, img, box (on a sheet), done, settled}
let loadsStarted = 0; // pictures whose reading was started, ever
let onArrival = function () {};

// Where the browser reads a picture from: its text out of the bundle when the bundle has it,
// else the file of that name on the site. A data address costs a twentieth of a Blob and its
// address (measured on a slowed phone), and is never left behind to free.
function pictureUrl(path) {
  const text = pictureText(path);
  if (typeof text !== 'string') return path;
  return 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(text);
}

// An image for the sources in `list`, all read from `url` (one file, or one sheet of many).
// A sheet that cannot be read (one damaged picture on it) gives way to each picture alone,
// and a picture whose text in the bundle cannot be read to its own file.
function readInto(list, url) {
  const img = new Image();
  img.decoding = 'async';
  const settle = function (state) {
    if (state === 'broken' && list.length > 1) {
      list.forEach(function (s) {
        s.box = null;
        readInto([s], pictureUrl(s.path));
      });
      return;
    }
    if (state === 'broken' && url !== list[0].path) {
      warnOnce(
        'bundle-picture:' + list[0].path,
        BUNDLE_URL + ' brought ' + list[0].path + ' damaged: it comes from its own file',
      );
      readInto(list, list[0].path);
      return;
    }
    list.forEach(function (s) {
      s.state = state;
      if (state === 'broken')
        warnOnce('picture:' + s.path, 'picture not found or unreadable: ' + s.path);
      s.settled();
    });
    onArrival();
  };
  img.onload = function () {
    const decoded = img.decode ? img.decode() : Promise.resolve();
    decoded
      .catch(function () {})
      .then(function () {
        settle(img.naturalWidth > 0 || /\.svg$/i.test(list[0].path) ? 'ready' : 'broken');
      });
  };
  img.onerror = function () {
    settle('broken');
  };
  list.forEach(function (s) {
    s.img = img;
  });
  img.src = url;
}

function readSheet(list, sizes) {
  const sheet = sheetOf(
    list.map(function (s) {
      return s.path;
    }),
    sizes,
  );
  list.forEach(function (s, k) {
    s.box = sheet.boxes[k];
  });
  readInto(list, sheet.url);
}

// Starts reading these pictures (those not read or on their way already): as one sheet where
// the bundle has them, else each from its file. urgent: a frame is held for them.
export function loadAll(paths, urgent) {
  const fresh = [];
  paths.forEach(function (path) {
    if (sources.has(path)) return;
    const s = { path: path, state: 'loading', img: null, box: null, done: null, settled: null };
    s.done = new Promise(function (resolve) {
      s.settled = resolve;
    });
    sources.set(path, s);
    fresh.push(s);
  });
  if (fresh.length === 0) return;
  loadsStarted += fresh.length;
  // Once their texts are here: on as few sheets as those allow.
  const start = function () {
    const onSheet = [],
      sizes = [];
    fresh.forEach(function (s) {
      const size = SHEETS && fresh.length > 1 ? sheetSize(s.path) : null;
      if (!size) return readInto([s], pictureUrl(s.path));
      onSheet.push(s);
      sizes.push(size);
    });
    const paths = onSheet.map(function (s) {
      return s.path;
    });
    for (let i = 0, n; i < onSheet.length; i += n) {
      n = oneSheetOf(paths.slice(i)).length;
      if (n === 1) readInto([onSheet[i]], pictureUrl(paths[i]));
      else readSheet(onSheet.slice(i, i + n), sizes.slice(i, i + n));
    }
  };
  whenBundled(
    fresh.map(function (s) {
      return s.path;
    }),
    urgent,
    start,
  );
}

// A picture a frame waits for: its text may not wait for the first frame.
export function load(path) {
  loadAll([path], true);
  return sources.get(path);
}

// These pictures read now, as a frame would; settles once each is read or known broken.
export function preload(paths) {
  loadAll(paths, true);
  return Promise.all(
    paths.map(function (p) {
      return sources.get(p).done;
    }),
  );
}

// The reading of a picture asked for, or undefined.
export function source(path) {
  return sources.get(path);
}

export function asked(path) {
  return sources.has(path);
}

export function readsStarted() {
  return loadsStarted;
}

// f() whenever a picture's reading settles.
export function whenAPictureArrives(f) {
  onArrival = f;
}
