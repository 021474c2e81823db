// Carries out, on the page's <canvas>, the frames the game plans in wasm: the plan says where
// every command lands, which raster it is drawn from, which rasters to make and to drop, and
// which regions changed. This script fetches pictures and makes rasters; the painter
// (painter.js) copies them onto the canvas, in a worker that owns the canvas where the browser
// allows it, else here.
//
// The record layout is the wasm side's: it sends the field names once (layout()) and this
// script reads by name, so the two never have to be kept in step by hand.
var jmCanvas = (function () {
  'use strict';

  // Texts' fonts by their file in the site: each language has its own, fetched when the game
  // first asks for it (the game in Japanese never downloads the Arabic one).
  var faces = new Map(); // font path -> {family, state: 'loading' | 'ready' | 'failed'}
  // Every picture's SVG text in one download, with the pictures each scene names.
  var BUNDLE_URL = 'pictures.json';

  var F = null,
    H = null,
    KIND = null,
    OP = null,
    FIELDS = 0; // from layout()
  var strings = [];
  var sources = new Map(); // picture path -> {state, img, box (on a sheet), done}
  var pictures = new Map(); // raster id -> {path, width, height, made}
  var texts = new Set(); // raster ids of the texts the painter holds
  var textsAhead = new Map(); // id -> how to make it: texts of the coming scene, made when idle
  var ahead = []; // raster ids to make while the page is idle
  var aheadAsked = false;
  var wantW = 0,
    wantH = 0; // the backing store the screen asked for, applied at the next frame
  var SIDES = ['top', 'right', 'bottom', 'left'];
  var NO_INSETS = { top: 0, right: 0, bottom: 0, left: 0 };
  var wantInsets = NO_INSETS; // the screen's safe area, likewise
  var lastHeader = null; // the last frame drawn: its viewport maps the pointer
  var held = false; // the last frame waits for pictures still on their way
  var everDrawn = false;
  var layoutGiven = null; // the record layout, for the painter
  var home = null; // where frames are painted, chosen at the first one
  // What the painting worker said: that it is ready, and each frame it painted.
  var workerSaid = { ready: false, onReady: null, painted: null };
  var fontsLoading = 0; // fonts asked for and still on their way: frames wait for them
  var textsRightToLeft = 0; // texts made running right to left, for the tests
  var warned = new Set();
  var drawMs = []; // recent whole-frame draw times, for the benchmark
  var paintMs = []; // and how long painting them took (in the worker, when there)
  var firstPaintMs = 0;
  var paintedAt = []; // when the recent frames were painted, for the benchmark
  var framesMerged = 0; // frames the worker never painted alone: merged into a later one
  var frames = 0;
  var bundle; // undefined: on its way; null: unavailable; else {pictures, scenes}
  var bundleArrived; // settles once bundle is known either way
  var bundleRead = false; // every picture the bundle will give is in it
  var bundleWhole = false; // and it came whole, so it names every picture of the site
  var bundleClosed = false; // its array's end was read
  var bundleWaits = []; // loads waiting for their pictures' texts: {paths, urgent, then}
  var resumeReading = null; // while the bundle's reading pauses: what goes on with it
  var lastLineAt = 0; // when the bundle last brought a whole line
  var urgentSince = 0; // since when a frame has waited for the bundle (0: none waits)
  var giveUpReading = null; // ends the bundle's reading where it is
  var bundleDoneNow;
  var bundleDone = new Promise(function (resolve) {
    bundleDoneNow = resolve;
  });
  var probe = null;

  function warnOnce(key, line) {
    if (warned.has(key)) return;
    warned.add(key);
    console.warn('juicemaker: ' + line);
  }

  function element() {
    return document.getElementById('jm-canvas');
  }

  function makeCanvas(w, h) {
    var c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    return c;
  }

  // --- pictures ---------------------------------------------------------------------------

  // Where the browser reads a picture from: its text out of the bundle when the bundle has it,
  // else the file of that name on the site. A data address costs a twentieth of a Blob and its
  // address (measured on a slowed phone), and is never left behind to free.
  function pictureUrl(path) {
    var text = bundle && bundle.pictures[path];
    if (typeof text !== 'string') return path;
    return 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(text);
  }

  // An image for the sources in `list`, all read from `url` (one file, or one sheet of many).
  // A sheet that cannot be read (one damaged picture on it) gives way to each picture alone,
  // and a picture whose text in the bundle cannot be read to its own file.
  function readInto(list, url) {
    var img = new Image();
    img.decoding = 'async';
    var settle = function (state) {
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
      arrived();
    };
    img.onload = function () {
      var decoded = img.decode ? img.decode() : Promise.resolve();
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

  // A browser makes every SVG image a document of its own, and on a slow phone each costs about
  // as much to set up as a small picture's whole text to parse (Chromium at 4×: 12 ms, then
  // 1 ms a kilobyte). Pictures read together are laid out as one document, a sheet, each in its
  // own box with its ids made its own, and drawn from their boxes: the same pixels in Chromium
  // and WebKit, and the selection scene's pictures read in half the time. Firefox ESR draws some
  // pictures from a sheet with other pixels (4 of that scene's 10, by up to 159 of 255), so
  // there each picture is read alone. A sheet is kept small enough to be parsed between two
  // frames.
  var SHEETS = !/\bGecko\/\d/.test(navigator.userAgent);
  var SHEET_TEXT = 8000;
  var FIRST_SHEET_TEXT = 65536; // before the first frame, when no frame waits
  var SHEET_ROW = 4096; // widest row of boxes, in the pictures' own pixels
  var SVG_SIZE = /^<svg\b[^>]*?\swidth="([\d.]+)"[^>]*?\sheight="([\d.]+)"/;

  function sheetPart(text, k, x, y) {
    var own = 'p' + k + '-';
    return text
      .replace(/\sid="([^"]+)"/g, ' id="' + own + '$1"')
      .replace(/url\(#([^)]+)\)/g, 'url(#' + own + '$1)')
      .replace(/href="#([^"]+)"/g, 'href="#' + own + '$1"')
      .replace(/^<svg\b/, '<svg x="' + x + '" y="' + y + '"');
  }

  // list: the sources to read, sizes: each one's size as its text gives it.
  function readSheet(list, sizes) {
    var parts = [],
      rowX = 0,
      rowY = 0,
      rowH = 0,
      width = 0;
    list.forEach(function (s, k) {
      var w = Math.ceil(sizes[k][0]),
        h = Math.ceil(sizes[k][1]);
      if (rowX > 0 && rowX + w > SHEET_ROW) {
        rowY += rowH + 2;
        rowX = 0;
        rowH = 0;
      }
      s.box = [rowX, rowY, sizes[k][0], sizes[k][1]];
      parts.push(sheetPart(bundle.pictures[s.path], k, rowX, rowY));
      rowX += w + 2;
      rowH = Math.max(rowH, h);
      width = Math.max(width, rowX);
    });
    var height = rowY + rowH;
    readInto(
      list,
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
        ),
    );
  }

  // The bundle's text of a picture and its size, when it can go on a sheet.
  function sheetSize(path) {
    var text = bundle && bundle.pictures[path];
    var m = typeof text === 'string' && SVG_SIZE.exec(text);
    return m && +m[1] > 0 && +m[2] > 0 ? [+m[1], +m[2]] : null;
  }

  // Starts reading these pictures (those not read or on their way already): as one sheet where
  // the bundle has them, else each from its file. urgent: a frame is held for them.
  function loadAll(paths, urgent) {
    var fresh = [];
    paths.forEach(function (path) {
      if (sources.has(path)) return;
      var s = { path: path, state: 'loading', img: null, box: null, done: null, settled: null };
      s.done = new Promise(function (resolve) {
        s.settled = resolve;
      });
      sources.set(path, s);
      fresh.push(s);
    });
    if (fresh.length === 0) return;
    loadsStarted += fresh.length;
    // Once their texts are here: on as few sheets as those allow.
    var start = function () {
      var onSheet = [],
        sizes = [];
      fresh.forEach(function (s) {
        var size = SHEETS && fresh.length > 1 ? sheetSize(s.path) : null;
        if (!size) return readInto([s], pictureUrl(s.path));
        onSheet.push(s);
        sizes.push(size);
      });
      var paths = onSheet.map(function (s) {
        return s.path;
      });
      for (var i = 0, n; i < onSheet.length; i += n) {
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
  function load(path) {
    loadAll([path], true);
    return sources.get(path);
  }

  // As many of `paths` (from the front) as make one sheet, counted by their text.
  function oneSheetOf(paths) {
    if (!SHEETS) return paths.slice(0, 1);
    var out = [],
      text = 0;
    for (var i = 0; i < paths.length; ++i) {
      var t = bundle && bundle.pictures[paths[i]];
      var n = typeof t === 'string' ? t.length : SHEET_TEXT;
      // Before the first frame there is no frame to keep: the first scene's pictures make one
      // document, which a browser sets up once (a tenth of a second sooner on a slowed phone).
      if (out.length > 0 && text + n > (everDrawn ? SHEET_TEXT : FIRST_SHEET_TEXT)) break;
      out.push(paths[i]);
      text += n;
    }
    return out;
  }

  // A frame held back for its pictures is shown as soon as they are all here, even when the
  // game draws no newer one (a stopped test page, a game waiting for a touch).
  function arrived() {
    if (held) askRedraw();
  }

  // Whether the game's code is running and can be called. Its functions are on Module from
  // the moment its script runs, but calling one before its code has arrived throws (a phone
  // turned while the code downloads); the first frame is planned for the screen as it is then.
  function gameRunning() {
    return typeof Module !== 'undefined' && Module.calledRun === true;
  }

  // The wasm side plans the frame again for the canvas as it is now.
  function askRedraw() {
    if (gameRunning()) Module._jm_canvas_redraw();
  }

  // A raster handed to a worker painter is made on an OffscreenCanvas, whose pixels cross to
  // the worker without a copy.
  function rasterCanvas(w, h) {
    return home && home.offscreen ? new OffscreenCanvas(w, h) : makeCanvas(w, h);
  }

  // Makes a picture raster's pixels (an SVG drawn at exactly its size) and hands them to the
  // painter, once; false while its picture is on its way, missing or cannot be drawn.
  function makeRaster(id, r) {
    if (r.made) return true;
    var s = load(r.path);
    if (s.state !== 'ready' || !home) return false;
    try {
      var c = rasterCanvas(r.width, r.height);
      // Drawn at once (a canvas read often is not deferred): the SVG's raster is made here,
      // not where the bitmap is first drawn.
      var g = c.getContext('2d', { willReadFrequently: true });
      if (s.box)
        g.drawImage(s.img, s.box[0], s.box[1], s.box[2], s.box[3], 0, 0, r.width, r.height);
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

  // Work for idle time: rasters of the coming scene first (so the frame that first shows them
  // only copies them), then the pictures of scenes further on that the game named, then
  // pictures no forecast named yet, one at a time, so that none ever takes a frame's place.
  var resting = []; // picture paths still to load, for scenes further on
  var loadingRest = 0;
  // Pictures of scenes further on that the game named while its first scene plays (the splash
  // has the time a menu does not): read one sheet a step even without a real pause, until the
  // scene changes; what is left then waits for real pauses, first in line.
  var soon = [];
  var loadsStarted = 0; // pictures whose reading was started, ever

  // Loading a picture parses its SVG in one task of the page's (tens of milliseconds on a slow
  // phone): only a real pause of that size takes one for a scene further on.
  function roomForALoad(deadline) {
    if (!deadline || !deadline.timeRemaining) return true;
    return !deadline.didTimeout && deadline.timeRemaining() >= 15;
  }

  // The paths of the coming scene's rasters whose pictures are not being read yet, in order.
  function unreadAhead() {
    var out = [];
    ahead.forEach(function (id) {
      var r = pictures.get(id);
      if (r && !r.made && !sources.has(r.path) && out.indexOf(r.path) < 0) out.push(r.path);
    });
    return out;
  }

  function idleStep(deadline) {
    // A coming scene's texts first: a few milliseconds each, and all shown on its first frame.
    var text = textsAhead.values().next();
    if (!text.done) {
      makeText(text.value);
      return true;
    }
    while (ahead.length > 0) {
      var id = ahead.shift();
      var r = pictures.get(id);
      if (!r || r.made) continue;
      var fresh = !sources.has(r.path);
      // Starting a load turns pictures' texts into an image: one sheet a step, so a scene's
      // worth never lands in one frame.
      if (fresh) loadAll(oneSheetOf([r.path].concat(unreadAhead())));
      var s = sources.get(r.path);
      if (s.state === 'loading') {
        s.done.then(
          (function (again) {
            return function () {
              ahead.push(again);
              askIdle();
            };
          })(id),
        );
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
      var batch = takeSheet(resting);
      ++loadingRest;
      loadAll(batch);
      sources.get(batch[0]).done.then(function () {
        --loadingRest;
        askIdle();
      });
      return true;
    }
    return false;
  }

  function unread(paths) {
    return paths.filter(function (p) {
      return !sources.has(p);
    });
  }

  // Takes one sheet's worth of paths off the front of `queue`.
  function takeSheet(queue) {
    return queue.splice(0, oneSheetOf(queue).length);
  }

  // An image is read in the microtask after the script that set its address, so after the idle
  // callback has measured its time: a step that started a read is the callback's last.
  function onIdle(deadline) {
    aheadAsked = false;
    var more,
      loadsBefore = loadsStarted;
    do more = idleStep(deadline);
    while (
      more &&
      loadsStarted === loadsBefore &&
      deadline &&
      deadline.timeRemaining &&
      deadline.timeRemaining() > 8
    );
    if (
      more ||
      ahead.length > 0 ||
      textsAhead.size > 0 ||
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
    var urgent = ahead.length > 0 || textsAhead.size > 0 || soon.length > 0;
    if (window.requestIdleCallback)
      window.requestIdleCallback(onIdle, urgent ? { timeout: 100 } : {});
    else setTimeout(onIdle, urgent ? 50 : 500);
  }

  // --- texts ------------------------------------------------------------------------------

  // A font of the game's texts, loading from its first use on. Until it is here, frames wait
  // and the game is told once it is (or never will be), to measure its texts again.
  function faceOf(path) {
    var face = faces.get(path);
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
        if (gameRunning()) Module._jm_canvas_fonts_changed();
      });
    return face;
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
  var MEASURE_PIXELS = 1024;

  // Firefox ESR keeps a large font size only in steps (measured: 4 px from about 256 px, 8 px
  // from 512 px): a font of 988 px (a 38 px line 26 times) is drawn and measured at another size,
  // its glyphs up to a pixel off and its ink a pixel wider, which moves the line's box. Sizes
  // that are a multiple of 8 are kept as asked.
  var GECKO = /\bGecko\/\d/.test(navigator.userAgent);

  function enlargement(px) {
    var k = Math.max(1, Math.floor(MEASURE_PIXELS / px));
    if (GECKO) while (k > 1 && (px * k) % 8 !== 0) --k;
    return k;
  }

  function makeText(spec) {
    textsAhead.delete(spec.id);
    var px = spec.px,
      lines = spec.lines;
    var c = rasterCanvas(spec.width, spec.height);
    // Drawn at once rather than deferred, like a picture's raster, so a worker is handed pixels.
    var g = c.getContext('2d', { willReadFrequently: true });
    // Drawn large and scaled down, for the same reason as measured so: glyphs land where their
    // exact advances put them.
    var big = enlargement(px);
    setFont(g, px * big, spec.font, spec.rtl);
    g.setTransform(1 / big, 0, 0, 1 / big, 0, 0);
    g.fillStyle = '#fff';
    g.textBaseline = 'alphabetic';
    for (var i = 0; i < lines.length; ++i)
      g.fillText(lines[i].text, lines[i].x * big, lines[i].baseline * big);
    home.add('text', spec.id, c);
    texts.add(spec.id);
    if (spec.rtl) ++textsRightToLeft;
  }

  // --- drawing ----------------------------------------------------------------------------

  function applyMakes(ops) {
    var i = 0,
      drops = [],
      needed = [];
    while (i < ops.length) {
      var op = ops[i];
      if (op === OP.makePicture || op === OP.makeAhead) {
        var r = { path: strings[ops[i + 2]], width: ops[i + 3], height: ops[i + 4], made: false };
        pictures.set(ops[i + 1], r);
        // A picture the frame needs starts loading now; a coming scene's load, and then make
        // their rasters, in idle time.
        if (op === OP.makeAhead) {
          ahead.push(ops[i + 1]);
          askIdle();
        } else {
          needed.push(r.path);
        }
        i += 5;
      } else if (op === OP.makeText || op === OP.makeTextAhead) {
        var n = ops[i + 5],
          lines = [];
        for (var k = 0; k < n; ++k) {
          var at = i + 8 + k * 3;
          lines.push({ text: strings[ops[at]], x: ops[at + 1], baseline: ops[at + 2] });
        }
        var spec = {
          id: ops[i + 1],
          width: ops[i + 2],
          height: ops[i + 3],
          px: ops[i + 4],
          lines: lines,
          font: strings[ops[i + 6]],
          rtl: ops[i + 7] === 1,
        };
        if (op === OP.makeTextAhead) {
          textsAhead.set(spec.id, spec);
          askIdle();
        } else {
          makeText(spec);
        }
        i += 8 + n * 3;
      } else if (op === OP.readPicture) {
        soon.push(strings[ops[i + 1]]);
        askIdle();
        i += 2;
      } else if (op === OP.readLater) {
        resting = soon.concat(resting);
        soon = [];
        i += 1;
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
    var out = [];
    for (var i = 0; i < drops.length; i += 2) {
      var picture = drops[i] === OP.dropPicture;
      if (picture) pictures.delete(drops[i + 1]);
      else (texts.delete(drops[i + 1]), textsAhead.delete(drops[i + 1]));
      out.push(picture ? 'picture' : 'text', drops[i + 1]);
    }
    return out;
  }

  // True when every picture the frame shows can be drawn now (or is known to be missing).
  function picturesReady(d) {
    for (var o = 0; o < d.length; o += FIELDS) {
      if (d[o + F.kind] !== KIND.picture) continue;
      var r = pictures.get(d[o + F.raster]);
      if (r && load(r.path).state === 'loading') return false;
    }
    return true;
  }

  // Every raster the frame shows is made before the frame goes to the painter. A command
  // shown for the first time always changed its region, so this makes no more than the
  // frame draws.
  function makeShownRasters(d) {
    for (var o = 0; o < d.length; o += FIELDS) {
      if (d[o + F.kind] === KIND.text && textsAhead.has(d[o + F.raster]))
        makeText(textsAhead.get(d[o + F.raster]));
      if (d[o + F.kind] !== KIND.picture || d[o + F.reachWidth] <= 0) continue;
      var id = d[o + F.raster],
        r = pictures.get(id);
      if (r) makeRaster(id, r);
    }
  }

  // Tells the game of each raster of the frame whose picture cannot be read, once; true when
  // it learnt of one, and plans the frame again without it (a particle then sparkles).
  var reportedMissing = new Set();
  function reportMissing(d) {
    var told = false;
    for (var o = 0; o < d.length; o += FIELDS) {
      if (d[o + F.kind] !== KIND.picture) continue;
      var id = d[o + F.raster],
        r = pictures.get(id);
      if (!r || r.made || reportedMissing.has(id) || !sources.has(r.path)) continue;
      if (sources.get(r.path).state !== 'broken' || !gameRunning()) continue;
      reportedMissing.add(id);
      Module._jm_canvas_raster_missing(id);
      told = true;
    }
    return told;
  }

  // The page paints its frames itself.
  function pageHome(el) {
    var painter = jmPainter(el, layoutGiven, makeCanvas);
    return {
      offscreen: false,
      add: function (kind, id, c) {
        painter.add(kind, id, c);
      },
      frame: function (head, records, drops) {
        var began = performance.now();
        painter.paint(head, records);
        for (var i = 0; i < drops.length; i += 2) painter.drop(drops[i], drops[i + 1]);
        shown(performance.now() - began);
      },
      drop: function (drops) {
        for (var i = 0; i < drops.length; i += 2) painter.drop(drops[i], drops[i + 1]);
      },
      settled: function () {
        return true;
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

  // A worker owns the canvas and paints there. One frame is on its way at a time: frames the
  // game plans meanwhile are merged into the next one (the regions of each, the records of the
  // last), so a worker that falls behind never builds up a queue.
  function workerHome(worker) {
    worker.postMessage({ type: 'layout', layout: layoutGiven });
    var sent = 0,
      painted = 0,
      waiting = null;
    function send(f) {
      worker.postMessage({ type: 'frame', seq: ++sent, head: f.head, records: f.records }, [
        f.head.buffer,
        f.records.buffer,
      ]);
      if (f.drops.length) worker.postMessage({ type: 'drop', rasters: f.drops });
    }
    workerSaid.painted = function (e) {
      painted = e.data.seq;
      if (e.data.failed) warnOnce('painter', 'a frame could not be painted: ' + e.data.failed);
      shown(e.data.ms, e.data.at);
      if (waiting && painted === sent) {
        send(waiting);
        waiting = null;
      }
      check();
    };
    var settledCallbacks = [];
    function check() {
      if (waiting || painted !== sent) return;
      var calls = settledCallbacks;
      settledCallbacks = [];
      calls.forEach(function (f) {
        f();
      });
    }
    return {
      offscreen: true,
      add: function (kind, id, c) {
        var image = c.transferToImageBitmap();
        worker.postMessage({ type: 'raster', kind: kind, id: id, image: image }, [image]);
      },
      frame: function (head, records, drops) {
        var f = {
          head: Float32Array.from(head),
          records: Float32Array.from(records),
          drops: drops,
        };
        if (painted === sent) send(f);
        else {
          if (waiting) ++framesMerged;
          waiting = waiting ? merged(waiting, f) : f;
        }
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

  // A frame that stands for two: what changed in either, drawn from the later one's records.
  function merged(a, b) {
    var full = a.head[H.full] || b.head[H.full];
    var na = full ? 0 : a.head[H.regions],
      nb = full ? 0 : b.head[H.regions];
    var head = new Float32Array(H.regions + 1 + 4 * (na + nb));
    head.set(b.head.subarray(0, H.regions));
    head[H.full] = full ? 1 : 0;
    head[H.regions] = na + nb;
    head.set(a.head.subarray(H.regions + 1, H.regions + 1 + 4 * na), H.regions + 1);
    head.set(b.head.subarray(H.regions + 1, H.regions + 1 + 4 * nb), H.regions + 1 + 4 * na);
    return { head: head, records: b.records, drops: a.drops.concat(b.drops) };
  }

  // WebKit has everything worker painting needs, but WebKitGTK 2.50's page process crashed a few
  // seconds into the second visit of a page whose canvas a worker owned: there the page paints.
  function workerCanvasCrashes() {
    var ua = navigator.userAgent;
    return /AppleWebKit/.test(ua) && !/Chrome|Chromium|Android/.test(ua);
  }

  // Worker painting, where the browser has all it needs: a canvas a worker can own and
  // bitmaps that cross to it. window.jmPaintOnPage keeps the painting here (the tests use it to
  // hold both ways to the same pixels).
  function startWorker() {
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
    return new Promise(function (resolve) {
      var worker;
      var decided = false;
      var give = function (w) {
        decided = true;
        clearTimeout(late);
        resolve(w);
      };
      // A worker that does not answer soon is not waited for: the page paints.
      var late = setTimeout(function () {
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
          workerSaid.ready = true;
          if (workerSaid.onReady) workerSaid.onReady();
          return;
        }
        if (e.data.type === 'painted') {
          if (workerSaid.painted) workerSaid.painted(e);
          return;
        }
        if (e.data.type !== 'hello') return;
        var el = element();
        if (!e.data.canPaint || !el || decided) {
          worker.terminate();
          give(null);
          return;
        }
        // Handed over at once, so the worker gets its canvas ready while the page loads.
        var offscreen = el.transferControlToOffscreen();
        worker.postMessage({ type: 'canvas', canvas: offscreen, width: wantW, height: wantH }, [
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

  function chooseHome(el) {
    if (home) return home;
    home = painterWorker ? handOverHome(painterWorker, el) : pageHome(el);
    return home;
  }

  // The worker's canvas takes most of a second to set up on a slow phone and may not be ready
  // for the first frame: until it is, frames are painted on a canvas of the page laid over the
  // worker's. Once the worker is ready it is handed the rasters made so far and the last frame to
  // paint whole, and the page's canvas goes once that frame is on the worker's.
  function handOverHome(worker, el) {
    var onPage = null,
      cover = null,
      last = null,
      moving = false;
    var bridge = {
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
    };
    var toWorker = null;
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
      var head = new Float32Array(H.regions + 1);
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
    if (workerSaid.ready) moveToWorker();
    else workerSaid.onReady = moveToWorker;
    return bridge;
  }

  // A raster of the page's, as pixels that can cross to the worker.
  function copyForWorker(image) {
    var o = new OffscreenCanvas(image.width, image.height);
    o.getContext('2d', { willReadFrequently: true }).drawImage(image, 0, 0);
    return o;
  }

  // A frame is on the screen (ms: how long painting it took where it was painted; at: when
  // it was painted, in milliseconds since 1970).
  function shown(ms, at) {
    paintMs.push(ms);
    if (paintMs.length > 600) paintMs.shift();
    var when = at || performance.timeOrigin + performance.now();
    paintedAt.push(when);
    if (paintedAt.length > 20000) paintedAt.splice(0, 10000);
    if (!firstPaintMs) {
      firstPaintMs = when - performance.timeOrigin;
      if (window.jm) window.jm.firstPaintMs = firstPaintMs;
    }
  }

  function paint(head, d, ops) {
    var el = element();
    if (!el) return null;
    chooseHome(el);
    var drops = applyMakes(ops);
    // A scene whose pictures are still on their way is not shown half drawn: the canvas keeps
    // the previous frame until they are here.
    var ready = picturesReady(d) && fontsLoading === 0;
    // Nothing changed: the canvas is not touched at all, so the browser has nothing to redo.
    if (!ready || (!head[H.full] && head[H.regions] === 0)) {
      home.drop(dropList(drops));
      return ready;
    }
    makeShownRasters(d);
    if (reportMissing(d)) {
      home.drop(dropList(drops));
      return false;
    }
    home.frame(head, d, dropList(drops));
    return true;
  }

  // --- start-up ---------------------------------------------------------------------------

  function preload(paths) {
    loadAll(paths, true);
    return Promise.all(
      paths.map(function (p) {
        return sources.get(p).done;
      }),
    );
  }

  // The scene the page starts on, as the page address names it (the core reads the same).
  function firstScene() {
    var m = /[?&]scene=([^&]*)/.exec(location.search);
    return m ? decodeURIComponent(m[1].replace(/\+/g, ' ')) : 'Splash';
  }

  function fetchText(url) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
      return response.text();
    });
  }

  // --- the picture bundle -----------------------------------------------------------------

  // pictures.json is one JSON array with an entry a line: {"scenes": {...}} first, then
  // ["pictures/x.svg", "<svg ...>"] for every picture, those of the scene the game starts on
  // first. It is read a line at a time as it arrives, and before the first frame only as far
  // as the first frame needs: parsing the whole 1.4 MB then kept a slowed phone's first frame
  // waiting a tenth of a second.
  function bundled(path) {
    return !bundle || bundleRead || Object.prototype.hasOwnProperty.call(bundle.pictures, path);
  }

  // then() once the bundle has the texts of all of `paths`, or never will.
  function whenBundled(paths, urgent, then) {
    var check = function () {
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
    var waits = bundleWaits;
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
  var BUNDLE_STALL_MS = 3000;
  var stallWatch = setInterval(function () {
    if (bundleRead || bundle === null) return clearInterval(stallWatch); // read, or never will be
    if (!giveUpReading || !everDrawn || !urgentSince) return;
    var now = performance.now();
    if (now - Math.max(lastLineAt, urgentSince) >= BUNDLE_STALL_MS)
      giveUpReading('no whole line for ' + BUNDLE_STALL_MS / 1000 + ' s while a frame waited');
  }, 500);

  // Until the first frame, only what a frame waits for is read.
  function readingMayPause() {
    return (
      !everDrawn &&
      !bundleWaits.some(function (w) {
        return w.urgent;
      })
    );
  }

  function keepReading() {
    var go = resumeReading;
    resumeReading = null;
    if (go) go();
  }

  // One line of the bundle into it; false for a line that is no entry (a damaged one).
  function takeLine(line) {
    if (bundle === undefined) {
      var head = JSON.parse(line.replace(/^\s*\[/, '').replace(/[,\]]\s*$/, ''));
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
      var entry = JSON.parse(line.replace(/[,\]]\s*$/, ''));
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
    var both = new Uint8Array(a.length + b.length);
    both.set(a);
    both.set(b, a.length);
    return both;
  }

  // Reads the bundle's lines from `reader` (a byte stream's), a few milliseconds of them a task.
  // The bytes are cut at line ends (a byte no UTF-8 character uses otherwise) and each line is
  // decoded only when its turn comes: a chunk can be half a megabyte. Resolves once the scenes
  // are known; bundleRead is set and bundleDone settles once every line is in.
  function readBundle(reader) {
    var decoder = new TextDecoder(),
      chunk = null,
      at = 0,
      carry = null;
    var ended = false,
      brokeOff = null,
      damaged = 0;
    // The next whole line, or null when the bytes so far end inside one.
    function nextLine() {
      if (!chunk) return null;
      var end = chunk.indexOf(10, at);
      if (end < 0) {
        carry = joined(carry, chunk.subarray(at));
        chunk = null;
        return null;
      }
      var bytes = joined(carry, chunk.subarray(at, end));
      carry = null;
      at = end + 1;
      return decoder.decode(bytes);
    }
    return new Promise(function (scenesKnown, refused) {
      // false once the bundle is refused
      function take(line) {
        lastLineAt = performance.now();
        var known = bundle !== undefined;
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
        bundleWhole = !brokeOff;
        bundleGrew();
        bundleDoneNow();
      }
      function pause() {
        return bundle !== undefined && readingMayPause();
      }
      var gaveUp = false;
      giveUpReading = function (why) {
        gaveUp = true;
        brokeOff = why;
        resumeReading = null;
        reader.cancel().catch(function () {});
        finished();
      };
      function step() {
        if (gaveUp) return;
        var began = performance.now(),
          took = false,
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
        if (!response.body || !response.body.getReader)
          throw new Error('no stream to read it from');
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

  // Before the first frame: the pictures of the scene the page starts on. Nothing else waits.
  function preloadFirstScene() {
    return bundleArrived.then(function () {
      if (!bundle) return;
      var named = bundle.scenes[firstScene()];
      // A scene the bundle does not know (a bad address) still starts: its pictures load as drawn.
      if (Array.isArray(named)) return preload(named);
    });
  }

  function siteFileList() {
    return fetchText('files.json').then(function (text) {
      var files = JSON.parse(text);
      return Array.isArray(files) ? files : (files && files.files) || [];
    });
  }

  // After the first frame, in idle time: every other picture of the site, so that a scene the
  // forecast did not name still finds its pictures here instead of holding its first frame.
  function preloadRest() {
    var listed = bundleDone.then(function () {
      return bundleWhole ? Object.keys(bundle.pictures) : siteFileList();
    });
    return listed
      .then(function (list) {
        var pictures = list.filter(function (f) {
          return (
            typeof f === 'string' &&
            /^pictures\/.*\.svg$/i.test(f) &&
            f !== 'pictures/turn_device.svg'
          );
        });
        resting = resting.concat(pictures); // after any the game put first
        askIdle();
      })
      .catch(function (e) {
        warnOnce('files', 'site file list unavailable (' + e + '); pictures load as scenes ask');
      });
  }

  bundleArrived = fetchBundle().then(function (b) {
    bundle = b;
    if (!b) bundleDoneNow();
  });

  // Chosen before the first frame: once the page has drawn on its canvas, no worker can own it.
  var painterWorker = null;
  var painterChosen = startWorker().then(function (w) {
    painterWorker = w;
  });

  var ready = Promise.all([preloadFirstScene(), painterChosen]).then(function () {
    setTimeout(preloadRest, 200);
  });

  return {
    ready: ready,
    // The page's one game canvas (input and screen find it here too).
    element: element,
    preload: preload,

    layout: function (l) {
      layoutGiven = l;
      F = {};
      H = {};
      l.record.forEach(function (name, i) {
        F[name] = i;
      });
      l.header.forEach(function (name, i) {
        H[name] = i;
      });
      FIELDS = l.record.length;
      KIND = l.kinds;
      OP = l.ops;
    },
    intern: function (id, text) {
      strings[id] = text;
    },
    // The font a language's texts will be drawn in: fetched now, before the first text needs it.
    expectFont: function (path) {
      faceOf(path);
    },
    forgetStrings: function () {
      strings.length = 0;
    },

    // The backing store the next frame is planned for (what the screen asked for, else the
    // canvas's own), then the safe area the game is fitted inside: top, right, bottom, left.
    outputSize: function () {
      var now = jmCanvas.backing();
      return [
        wantW || now.width,
        wantH || now.height,
        wantInsets.top,
        wantInsets.right,
        wantInsets.bottom,
        wantInsets.left,
      ];
    },
    // The screen's new backing-store size and safe area (in backing pixels from each edge). The
    // canvas keeps showing its frame, stretched, until a frame planned for them replaces it, so
    // a resize never shows an empty canvas.
    resizeTo: function (w, h, insets) {
      var s = insets || NO_INSETS;
      var moved = SIDES.some(function (k) {
        return s[k] !== wantInsets[k];
      });
      ((wantW = w), (wantH = h));
      wantInsets = {};
      SIDES.forEach(function (k) {
        wantInsets[k] = Math.max(0, Math.round(s[k] || 0));
      });
      var now = jmCanvas.backing();
      if (moved || now.width !== w || now.height !== h) askRedraw();
    },

    // One planned frame: its header, its records, and the raster operations before it.
    draw: function (head, records, ops) {
      var began = performance.now();
      var drawn = paint(head, records, ops);
      held = !drawn;
      if (drawn) {
        lastHeader = Array.prototype.slice.call(head, 0, H.regions);
        // The rest of the pictures' texts are read once the first frame is out.
        if (!everDrawn) setTimeout(keepReading, 0);
        everDrawn = true;
        ++frames;
        drawMs.push(performance.now() - began);
        if (drawMs.length > 600) drawMs.shift();
      }
      return drawn;
    },

    // Draws the last frame again (the backing store was resized and so cleared).
    redraw: askRedraw,

    // A line's width as drawn, counting ink that reaches left of the first glyph or past the
    // last advance, and how far in the first glyph goes so that ink still shows.
    measure: function (line, px, font, rtl) {
      var k = enlargement(px);
      var m = probeAt(px * k, font, rtl).measureText(line);
      var minX = Math.min(0, Math.floor(-(m.actualBoundingBoxLeft || 0) / k));
      var maxX = Math.max(Math.round(m.width / k), Math.ceil((m.actualBoundingBoxRight || 0) / k));
      return { width: maxX - minX, shift: -minX };
    },
    // Line metrics the way the desktop's font library rounds them: ascent and descent each
    // rounded up to whole pixels, lines one font height apart.
    metrics: function (px, font) {
      var m = probeAt(px, font, false).measureText('Hg');
      var ascentF = m.fontBoundingBoxAscent !== undefined ? m.fontBoundingBoxAscent : px * 0.9;
      var descentF = m.fontBoundingBoxDescent !== undefined ? m.fontBoundingBoxDescent : px * 0.25;
      var ascent = Math.ceil(ascentF - 1e-4);
      var descent = -Math.ceil(-descentF - 1e-4);
      return { ascent: ascent, height: ascent + descent };
    },

    // The viewport of the page's canvas now, for the pointer mapping.
    viewport: function () {
      // Before the first frame nothing is shown for a pointer to land on.
      if (!lastHeader)
        return { scale: 1, offsetX: 0, offsetY: 0, rect: { x: 0, y: 0, w: 0, h: 0 } };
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
      return everDrawn && !held && home.settled();
    },
    // How a picture's reading went: 'loading', 'ready', 'broken', or null when never asked for.
    pictureState: function (path) {
      var s = sources.get(path);
      return s ? s.state : null;
    },
    // Where the frames are painted: 'worker' or 'page'.
    painting: function () {
      return home ? (home.offscreen ? 'worker' : 'page') : null;
    },
    // The canvas's backing store as the last frame sized it (a canvas a worker owns no longer
    // says so itself).
    backing: function () {
      if (lastHeader)
        return { width: lastHeader[H.outputWidth], height: lastHeader[H.outputHeight] };
      var el = element();
      return { width: el ? el.width : 1334, height: el ? el.height : 750 };
    },

    // When the recent frames reached the canvas (milliseconds since 1970, oldest first).
    paintTimes: function () {
      return paintedAt.slice();
    },

    stats: function () {
      var sorted = drawMs.slice().sort(function (x, y) {
        return x - y;
      });
      var at = function (list, share) {
        return list.length ? list[Math.min(list.length - 1, Math.floor(list.length * share))] : 0;
      };
      return {
        frames: frames,
        rasters: pictures.size,
        texts: texts.size,
        fontLoaded: Array.from(faces.values()).some(function (f) {
          return f.state === 'ready';
        }),
        fonts: Array.from(faces.keys()),
        textsRightToLeft: textsRightToLeft,
        painting: jmCanvas.painting(),
        merged: framesMerged,
        paintMsMedian: at(
          paintMs.slice().sort(function (x, y) {
            return x - y;
          }),
          0.5,
        ),
        drawMsMedian: at(sorted, 0.5),
        drawMsP99: at(sorted, 0.99),
      };
    },
  };
})();
