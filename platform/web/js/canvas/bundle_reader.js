// pictures.json is one JSON array with an entry a line: {"scenes": {...}} first, then
// ["pictures/x.svg", "<svg ...>"] for every picture, those of the scene the game starts on
// first. It is read a line at a time as it arrives, and before the first frame only as far
// as the first frame needs: parsing the whole 1.4 MB then kept a slowed phone's first frame
// waiting a tenth of a second.
import { drawn as everDrawn } from './first_frame.js';
import { warnOnce } from './page.js';

// Every picture's SVG text in one download, with the pictures each scene names.
export const BUNDLE_URL = 'pictures.json';

let bundle; // undefined: on its way; null: unavailable; else {pictures, scenes}
let bundleArrived = null; // settles once bundle is known either way
let bundleRead = false; // every picture the bundle will give is in it
let bundleClosed = false; // its array's end was read
let bundleWaits = []; // loads waiting for their pictures' texts: {paths, urgent, then}
let resumeReading = null; // while the bundle's reading pauses: what goes on with it
let lastLineAt = 0; // when the bundle last brought a whole line
let urgentSince = 0; // since when a frame has waited for the bundle (0: none waits)
let giveUpReading = null; // ends the bundle's reading where it is

// The bundle's text of a picture, when it has come.
export function pictureText(path) {
  return bundle ? bundle.pictures[path] : undefined;
}

// Settles once the bundle is known, or known to be unavailable.
export function whenKnown() {
  return bundleArrived;
}

// The pictures the bundle names for a scene (an array), once it is known.
export function scenePictures(name) {
  return bundle ? bundle.scenes[name] : undefined;
}

function bundled(path) {
  return !bundle || bundleRead || Object.prototype.hasOwnProperty.call(bundle.pictures, path);
}

// then() once the bundle has the texts of all of `paths`, or never will.
export function whenBundled(paths, urgent, then) {
  const check = function () {
    if (paths.every(bundled)) return then();
    bundleWaits.push({ paths: paths, urgent: !!urgent, then: then });
    if (urgent) {
      if (!urgentSince) urgentSince = performance.now();
      keepReading();
    }
  };
  if (bundle !== undefined) check();
  else bundleArrived.then(check);
}

function bundleGrew() {
  const waits = bundleWaits;
  bundleWaits = [];
  waits.forEach(function (w) {
    if (w.paths.every(bundled)) w.then();
    else bundleWaits.push(w);
  });
  if (
    !bundleWaits.some(function (w) {
      return w.urgent;
    })
  )
    urgentSince = 0;
}

// Once the game is on the screen, a frame waits for the bundle only so long: a bundle that
// brings no whole line meanwhile (a line held open, a trickle) is read no further, and the
// pictures it did not bring come from their own files. Before the first frame the page's own
// rule on a stalled download holds.
const BUNDLE_STALL_MS = 3000;

function watchForStall() {
  const stallWatch = setInterval(function () {
    if (bundleRead || bundle === null) return clearInterval(stallWatch); // read, or never will be
    if (!giveUpReading || !everDrawn || !urgentSince) return;
    const now = performance.now();
    if (now - Math.max(lastLineAt, urgentSince) >= BUNDLE_STALL_MS)
      giveUpReading('no whole line for ' + BUNDLE_STALL_MS / 1000 + ' s while a frame waited');
  }, 500);
}

// Until the first frame, only what a frame waits for is read.
function readingMayPause() {
  return (
    !everDrawn &&
    !bundleWaits.some(function (w) {
      return w.urgent;
    })
  );
}

// Goes on reading the bundle where it paused.
export function keepReading() {
  const go = resumeReading;
  resumeReading = null;
  if (go) go();
}

// One line of the bundle into it; false for a line that is no entry (a damaged one).
function takeLine(line) {
  if (bundle === undefined) {
    const head = JSON.parse(line.replace(/^\s*\[/, '').replace(/[,\]]\s*$/, ''));
    if (!head || typeof head.scenes !== 'object' || head.scenes === null)
      throw new Error('no "scenes" on its first line');
    bundle = { scenes: head.scenes, pictures: Object.create(null) };
    if (/\]\s*$/.test(line)) bundleClosed = true; // a bundle of no pictures
    return true;
  }
  if (/^\s*\]?\s*$/.test(line)) {
    if (/\]/.test(line)) bundleClosed = true;
    return true;
  }
  // The last entry closes the array too: a bundle cut short at a line's end still shows.
  if (/\]\s*\]\s*$/.test(line)) bundleClosed = true;
  try {
    const entry = JSON.parse(line.replace(/[,\]]\s*$/, ''));
    if (!Array.isArray(entry) || typeof entry[0] !== 'string' || typeof entry[1] !== 'string')
      return false;
    bundle.pictures[entry[0]] = entry[1];
    return true;
  } catch (e) {
    return false;
  }
}

function joined(a, b) {
  if (!a) return b;
  const both = new Uint8Array(a.length + b.length);
  both.set(a);
  both.set(b, a.length);
  return both;
}

// Reads the bundle's lines from `reader` (a byte stream's), a few milliseconds of them a task.
// The bytes are cut at line ends (a byte no UTF-8 character uses otherwise) and each line is
// decoded only when its turn comes: a chunk can be half a megabyte. Resolves once the scenes
// are known; bundleRead is set once every line is in.
function readBundle(reader) {
  const decoder = new TextDecoder();
  let chunk = null,
    at = 0,
    carry = null;
  let ended = false,
    brokeOff = null,
    damaged = 0;
  // The next whole line, or null when the bytes so far end inside one.
  function nextLine() {
    if (!chunk) return null;
    const end = chunk.indexOf(10, at);
    if (end < 0) {
      carry = joined(carry, chunk.subarray(at));
      chunk = null;
      return null;
    }
    const bytes = joined(carry, chunk.subarray(at, end));
    carry = null;
    at = end + 1;
    return decoder.decode(bytes);
  }
  return new Promise(function (scenesKnown, refused) {
    // false once the bundle is refused
    function take(line) {
      lastLineAt = performance.now();
      const known = bundle !== undefined;
      try {
        if (!takeLine(line)) ++damaged;
      } catch (e) {
        refused(e);
        return false;
      }
      if (!known) scenesKnown();
      return true;
    }
    function finished() {
      giveUpReading = null;
      if (bundle === undefined) return refused(new Error(brokeOff || 'it is empty'));
      if (!brokeOff && !bundleClosed) brokeOff = 'it ends before its last picture';
      if (brokeOff)
        warnOnce(
          'bundle-end',
          BUNDLE_URL +
            ' broke off (' +
            brokeOff +
            '): the rest of the pictures come one file at a time',
        );
      if (damaged > 0)
        warnOnce('bundle-lines', BUNDLE_URL + ': ' + damaged + ' damaged lines skipped');
      bundleRead = true;
      bundleGrew();
    }
    function pause() {
      return bundle !== undefined && readingMayPause();
    }
    let gaveUp = false;
    giveUpReading = function (why) {
      gaveUp = true;
      brokeOff = why;
      resumeReading = null;
      reader.cancel().catch(function () {});
      finished();
    };
    function step() {
      if (gaveUp) return;
      const began = performance.now();
      let took = false,
        line;
      while (!pause() && performance.now() - began < 6 && (line = nextLine()) !== null) {
        if (!take(line)) return;
        took = true;
      }
      if (took) bundleGrew();
      if (pause()) {
        resumeReading = step;
        return;
      }
      if (chunk) return setTimeout(step, 0);
      if (ended) {
        // What is left after the last line end: the last line, or what it broke off in.
        if (carry && !brokeOff && !take(decoder.decode(carry))) return;
        carry = null;
        return finished();
      }
      reader.read().then(
        function (got) {
          if (got.done) ended = true;
          else ((chunk = got.value), (at = 0));
          step();
        },
        function (e) {
          ended = true;
          brokeOff = String(e);
          step();
        },
      );
    }
    step();
  });
}

function fetchBundle() {
  if (typeof fetch === 'undefined' || typeof TextDecoder === 'undefined')
    return Promise.resolve(null);
  return fetch(BUNDLE_URL)
    .then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      if (!response.body || !response.body.getReader) throw new Error('no stream to read it from');
      return readBundle(response.body.getReader());
    })
    .then(
      function () {
        return bundle;
      },
      function (e) {
        warnOnce(
          'bundle',
          'pictures come one file at a time (' + BUNDLE_URL + ': ' + (e.message || e) + ')',
        );
        return null;
      },
    );
}

// Starts the download, once, as the page starts.
export function startReadingBundle() {
  watchForStall();
  bundleArrived = fetchBundle().then(function (b) {
    bundle = b;
  });
  return bundleArrived;
}
