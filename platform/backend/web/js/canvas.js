// Carries out, on the page's <canvas>, the frames the game plans in wasm: the plan says where
// every command lands, which raster it is drawn from, which rasters to make and to drop, and
// which regions changed. This script only fetches pictures, makes rasters and copies them.
//
// The record layout is the wasm side's: it sends the field names once (layout()) and this
// script reads by name, so the two never have to be kept in step by hand.
var jmCanvas = (function () {
  'use strict';

  var FONT_FAMILY = 'JuiceMakerText';
  var FONT_URL = 'fonts/ComicNeue-Bold.otf';
  // Every picture's SVG text in one download, with the pictures each scene names.
  var BUNDLE_URL = 'pictures.json';
  var TINTS_PER_RASTER = 6;

  var F = null, H = null, KIND = null, OP = null, FIELDS = 0;  // from layout()
  var strings = [];
  var sources = new Map();   // picture path -> {state, img, done}
  var pictures = new Map();  // raster id -> {path, width, height, canvas, tints}
  var texts = new Map();     // raster id -> {canvas, width, height, tints}
  var ahead = [];            // raster ids to make while the page is idle
  var aheadAsked = false;
  var wantW = 0, wantH = 0;  // the backing store the screen asked for, applied at the next frame
  var SIDES = ['top', 'right', 'bottom', 'left'];
  var NO_INSETS = { top: 0, right: 0, bottom: 0, left: 0 };
  var wantInsets = NO_INSETS;  // the screen's safe area, likewise
  var lastHeader = null;     // the last frame drawn: its viewport maps the pointer
  var held = false;          // the last frame waits for pictures still on their way
  var everDrawn = false;
  var sparkleRaster = null;
  var fontReady = false;
  var warned = new Set();
  var drawMs = [];           // recent whole-frame draw times, for the benchmark
  var frames = 0;
  var bundle;                // undefined: on its way; null: unavailable; else {pictures, scenes}
  var bundleArrived;         // settles once bundle is known either way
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

  function release(c) {
    // Shrinking the backing store gives its memory back now rather than at the next collection.
    if (c) c.width = c.height = 0;
  }

  function rgb(r, g, b) {
    return 'rgb(' + r + ',' + g + ',' + b + ')';
  }

  // --- pictures ---------------------------------------------------------------------------

  // Where the browser reads a picture from: its text out of the bundle when the bundle has it,
  // else the file of that name on the site.
  function pictureUrl(path) {
    var text = bundle && bundle.pictures[path];
    if (typeof text !== 'string') return path;
    return URL.createObjectURL(new Blob([text], { type: 'image/svg+xml' }));
  }

  function load(path) {
    var s = sources.get(path);
    if (s) return s;
    s = { state: 'loading', img: new Image(), rasters: [], misses: [], done: null };
    sources.set(path, s);
    s.img.decoding = 'async';
    s.done = new Promise(function (resolve) {
      s.img.onload = function () {
        var decoded = s.img.decode ? s.img.decode() : Promise.resolve();
        decoded.catch(function () {}).then(function () {
          s.state = s.img.naturalWidth > 0 || /\.svg$/i.test(path) ? 'ready' : 'broken';
          resolve();
          arrived();
        });
      };
      s.img.onerror = function () {
        s.state = 'broken';
        warnOnce('picture:' + path, 'picture not found or unreadable: ' + path);
        resolve();
        arrived();
      };
    });
    if (bundle !== undefined) s.img.src = pictureUrl(path);
    else bundleArrived.then(function () { s.img.src = pictureUrl(path); });
    return s;
  }

  // A frame held back for its pictures is shown as soon as they are all here, even when the
  // game draws no newer one (a stopped test page, a game waiting for a touch).
  function arrived() {
    if (held) askRedraw();
  }

  // The wasm side plans the frame again for the canvas as it is now.
  function askRedraw() {
    if (typeof Module !== 'undefined' && Module._jm_canvas_redraw) Module._jm_canvas_redraw();
  }

  // An SVG picture as pixels of exactly w x h.
  function rasteriseSvg(img, w, h) {
    var c = makeCanvas(w, h);
    c.getContext('2d').drawImage(img, 0, 0, w, h);
    return c;
  }

  // The pixels of a picture raster, made now if they are not yet; null while its picture is
  // missing or cannot be drawn.
  function pictureCanvas(r) {
    if (r.canvas) return r.canvas;
    var s = load(r.path);
    if (s.state !== 'ready') return null;
    try {
      r.canvas = rasteriseSvg(s.img, r.width, r.height);
    } catch (e) {
      s.state = 'broken';
      warnOnce('picture:' + r.path, 'picture could not be drawn: ' + r.path + ' (' + e + ')');
      return null;
    }
    return r.canvas;
  }

  function dropRaster(r) {
    if (!r) return;
    release(r.canvas);
    r.canvas = null;
    for (var i = 0; i < r.tints.length; ++i) release(r.tints[i].canvas);
    r.tints.length = 0;
  }

  // The raster multiplied by a colour, as the desktop's colour modulation does; made once per
  // colour and kept with the raster, so a fade (alpha only) never makes one.
  function tinted(r, source, red, green, blue) {
    if (red === 255 && green === 255 && blue === 255) return source;
    for (var i = 0; i < r.tints.length; ++i) {
      var t = r.tints[i];
      if (t.r === red && t.g === green && t.b === blue) { t.lastUsed = frames; return t.canvas; }
    }
    var c = makeCanvas(source.width, source.height);
    var g = c.getContext('2d');
    g.drawImage(source, 0, 0);
    g.globalCompositeOperation = 'multiply';
    g.fillStyle = rgb(red, green, blue);
    g.fillRect(0, 0, c.width, c.height);
    g.globalCompositeOperation = 'destination-in';
    g.drawImage(source, 0, 0);
    if (r.tints.length >= TINTS_PER_RASTER) {
      var oldest = 0;
      for (var j = 1; j < r.tints.length; ++j)
        if (r.tints[j].lastUsed < r.tints[oldest].lastUsed) oldest = j;
      release(r.tints[oldest].canvas);
      r.tints.splice(oldest, 1);
    }
    r.tints.push({ r: red, g: green, b: blue, canvas: c, lastUsed: frames });
    return c;
  }

  // A soft round glow crossed by two thin rays: a particle whose picture is missing still
  // twinkles. Same shape as the desktop's.
  function sparkle() {
    if (sparkleRaster) return sparkleRaster;
    var size = 64;
    var c = makeCanvas(size, size);
    var g = c.getContext('2d');
    var img = g.createImageData(size, size);
    for (var y = 0; y < size; ++y) {
      for (var x = 0; x < size; ++x) {
        var dx = (x + 0.5) / size * 2 - 1, dy = (y + 0.5) / size * 2 - 1;
        var glow = Math.exp(-(dx * dx + dy * dy) / 0.09);
        var rayX = Math.exp(-dy * dy / 0.004) * Math.max(0, 1 - Math.abs(dx));
        var rayY = Math.exp(-dx * dx / 0.004) * Math.max(0, 1 - Math.abs(dy));
        var p = (y * size + x) * 4;
        var a = Math.min(1, glow + 0.9 * (rayX + rayY));
        img.data[p] = img.data[p + 1] = img.data[p + 2] = 255;
        img.data[p + 3] = a > 0 ? Math.round(a * 255) : 0;
      }
    }
    g.putImageData(img, 0, 0);
    sparkleRaster = { canvas: c, width: size, height: size, tints: [] };
    return sparkleRaster;
  }

  // Work for idle time: rasters of the coming scene first (so the frame that first shows them
  // only copies them), then pictures no forecast named yet, one at a time, so that neither
  // ever takes a frame's place.
  var resting = [];          // picture paths still to load, for scenes further on
  var loadingRest = 0;

  // Loading a picture parses its SVG in one task of the page's (tens of milliseconds on a slow
  // phone): only a real pause of that size takes one for a scene further on.
  function roomForALoad(deadline) {
    if (!deadline || !deadline.timeRemaining) return true;
    return !deadline.didTimeout && deadline.timeRemaining() >= 15;
  }

  function idleStep(deadline) {
    while (ahead.length > 0) {
      var id = ahead.shift();
      var r = pictures.get(id);
      if (!r || r.canvas) continue;
      var s = load(r.path);
      if (s.state === 'loading') {
        s.done.then(function (again) { return function () { ahead.push(again); askIdle(); }; }(id));
        continue;
      }
      pictureCanvas(r);
      return true;
    }
    while (resting.length > 0 && loadingRest < 1 && roomForALoad(deadline)) {
      var path = resting.shift();
      if (sources.has(path)) continue;
      ++loadingRest;
      load(path).done.then(function () { --loadingRest; askIdle(); });
      return true;
    }
    return false;
  }

  function onIdle(deadline) {
    aheadAsked = false;
    var more = true;
    do more = idleStep(deadline);
    while (more && deadline && deadline.timeRemaining && deadline.timeRemaining() > 8);
    if (more || ahead.length > 0 || (resting.length > 0 && loadingRest < 1)) askIdle();
  }

  function askIdle() {
    if (aheadAsked) return;
    aheadAsked = true;
    // A busy page has little idle time: the coming scene's rasters still go on, a piece every
    // few frames; pictures for scenes further on wait for a real pause.
    var urgent = ahead.length > 0;
    if (window.requestIdleCallback) window.requestIdleCallback(onIdle, urgent ? { timeout: 100 } : {});
    else setTimeout(onIdle, urgent ? 50 : 500);
  }

  // --- texts ------------------------------------------------------------------------------

  // The game's font at px pixels per em, laid out without kerning as the desktop's font
  // library does.
  function setFont(g, px) {
    g.font = 'bold ' + px + 'px ' + FONT_FAMILY + ', "DejaVu Sans", sans-serif';
    if ('fontKerning' in g) g.fontKerning = 'none';
  }

  function probeAt(px) {
    if (!probe) probe = makeCanvas(1, 1).getContext('2d');
    setFont(probe, px);
    return probe;
  }

  // Some engines add up a line's advances rounded to whole pixels (WebKitGTK on a screen of
  // scale 1), which would wrap a line near its box's width elsewhere than the others do.
  // Measured at many times the size, the rounding shrinks by as much (not past Firefox's
  // largest canvas font, about 2000 px, above which it measures another size).
  var MEASURE_PIXELS = 1024;

  function enlargement(px) {
    return Math.max(1, Math.floor(MEASURE_PIXELS / px));
  }

  function makeText(id, width, height, px, lines) {
    var c = makeCanvas(width, height);
    var g = c.getContext('2d');
    // Drawn large and scaled down, for the same reason as measured so: glyphs land where their
    // exact advances put them.
    var big = enlargement(px);
    setFont(g, px * big);
    g.setTransform(1 / big, 0, 0, 1 / big, 0, 0);
    g.fillStyle = '#fff';
    g.textBaseline = 'alphabetic';
    for (var i = 0; i < lines.length; ++i)
      g.fillText(lines[i].text, lines[i].x * big, lines[i].baseline * big);
    texts.set(id, { canvas: c, width: width, height: height, tints: [] });
  }

  // --- drawing ----------------------------------------------------------------------------

  function applyMakes(ops) {
    var i = 0, drops = [];
    while (i < ops.length) {
      var op = ops[i];
      if (op === OP.makePicture || op === OP.makeAhead) {
        var r = { path: strings[ops[i + 2]], width: ops[i + 3], height: ops[i + 4], canvas: null, tints: [] };
        pictures.set(ops[i + 1], r);
        // A coming scene's pictures start loading now (each is a task of its own, between
        // frames); their rasters wait for idle time.
        load(r.path);
        if (op === OP.makeAhead) { ahead.push(ops[i + 1]); askIdle(); }
        i += 5;
      } else if (op === OP.makeText) {
        var n = ops[i + 5], lines = [];
        for (var k = 0; k < n; ++k) {
          var at = i + 6 + k * 3;
          lines.push({ text: strings[ops[at]], x: ops[at + 1], baseline: ops[at + 2] });
        }
        makeText(ops[i + 1], ops[i + 2], ops[i + 3], ops[i + 4], lines);
        i += 6 + n * 3;
      } else if (op === OP.dropPicture || op === OP.dropText) {
        drops.push(op, ops[i + 1]);
        i += 2;
      } else {
        warnOnce('op', 'unknown drawing operation ' + op);
        break;
      }
    }
    return drops;
  }

  // Drops come after the frame's draws: a raster the frame still shows may go at its end.
  function applyDrops(drops) {
    for (var i = 0; i < drops.length; i += 2) {
      var map = drops[i] === OP.dropPicture ? pictures : texts;
      dropRaster(map.get(drops[i + 1]));
      map.delete(drops[i + 1]);
    }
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

  function drawRecord(g, d, o) {
    var kind = d[o + F.kind];
    var x = d[o + F.x], y = d[o + F.y], w = d[o + F.width], h = d[o + F.height];
    var rot = d[o + F.rotation], mx = d[o + F.mirrorX], my = d[o + F.mirrorY];
    var red = d[o + F.red], green = d[o + F.green], blue = d[o + F.blue];
    var source = null, raster = null, sx = d[o + F.sourceX], sw = d[o + F.sourceWidth], sh = d[o + F.sourceHeight];
    if (kind === KIND.picture) {
      raster = pictures.get(d[o + F.raster]);
      source = raster ? pictureCanvas(raster) : null;
      if (!source && d[o + F.sparkle]) {
        raster = sparkle();
        source = raster.canvas;
        sx = 0, sw = raster.width, sh = raster.height;
      }
      if (!source) return;
    } else if (kind === KIND.text) {
      raster = texts.get(d[o + F.raster]);
      if (!raster) return;
      source = raster.canvas;
    }
    if (kind === KIND.rect) {
      g.globalAlpha = 1;
      g.fillStyle = 'rgba(' + red + ',' + green + ',' + blue + ',' + (d[o + F.alpha] / 255) + ')';
    } else {
      g.globalAlpha = d[o + F.alpha] / 255;
      source = tinted(raster, source, red, green, blue);
    }
    if (rot === 0 && !mx && !my) {
      g.setTransform(1, 0, 0, 1, 0, 0);
    } else {
      // Turned clockwise about the pivot, mirrored inside the target.
      var px = x + d[o + F.pivotX], py = y + d[o + F.pivotY];
      var angle = rot * Math.PI / 180, cs = Math.cos(angle), sn = Math.sin(angle);
      g.setTransform(cs, sn, -sn, cs, px, py);
      g.translate(x - px, y - py);
      if (mx || my) {
        g.translate(mx ? w : 0, my ? h : 0);
        g.scale(mx ? -1 : 1, my ? -1 : 1);
      }
      x = 0, y = 0;
    }
    if (kind === KIND.rect) g.fillRect(x, y, w, h);
    else g.drawImage(source, sx, 0, sw, sh, x, y, w, h);
  }

  function touches(d, o, rx, ry, rw, rh) {
    var x = d[o + F.reachX], y = d[o + F.reachY];
    return x < rx + rw && rx < x + d[o + F.reachWidth] && y < ry + rh && ry < y + d[o + F.reachHeight];
  }

  // Fills one region (the whole canvas on a full frame) with the background and draws every
  // record that reaches into it, clipped to it.
  function paintRegion(g, head, d, rx, ry, rw, rh) {
    g.save();
    g.beginPath();
    g.rect(rx, ry, rw, rh);
    g.clip();
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalAlpha = 1;
    g.fillStyle = rgb(head[H.backRed], head[H.backGreen], head[H.backBlue]);
    g.fillRect(rx, ry, rw, rh);
    for (var o = 0; o < d.length; o += FIELDS)
      if (d[o + F.kind] !== KIND.nothing && touches(d, o, rx, ry, rw, rh)) drawRecord(g, d, o);
    g.restore();
  }

  function paint(head, d) {
    var el = element();
    if (!el) return false;
    // A scene whose pictures are still on their way is not shown half drawn: the canvas keeps
    // the previous frame until they are here.
    if (!picturesReady(d)) return false;
    // Nothing changed: the canvas is not touched at all, so the browser has nothing to redo.
    if (!head[H.full] && head[H.regions] === 0) return true;
    if (el.width !== head[H.outputWidth] || el.height !== head[H.outputHeight]) {
      el.width = head[H.outputWidth];
      el.height = head[H.outputHeight];
    }
    var g = el.getContext('2d');
    var cx = head[H.canvasX], cy = head[H.canvasY], cw = head[H.canvasWidth], ch = head[H.canvasHeight];
    if (head[H.full]) {
      g.setTransform(1, 0, 0, 1, 0, 0);
      g.globalAlpha = 1;
      g.fillStyle = rgb(head[H.barRed], head[H.barGreen], head[H.barBlue]);
      g.fillRect(0, 0, el.width, el.height);
      paintRegion(g, head, d, cx, cy, cw, ch);
    } else {
      var n = head[H.regions];
      for (var i = 0; i < n; ++i) {
        var at = H.regions + 1 + i * 4;
        paintRegion(g, head, d, head[at], head[at + 1], head[at + 2], head[at + 3]);
      }
    }
    g.globalAlpha = 1;
    g.setTransform(1, 0, 0, 1, 0, 0);
    return true;
  }

  // --- start-up ---------------------------------------------------------------------------

  function loadFont() {
    if (typeof FontFace === 'undefined' || !document.fonts) return Promise.resolve();
    var face = new FontFace(FONT_FAMILY, 'url(' + FONT_URL + ')', { weight: 'bold' });
    return face.load().then(function (loaded) {
      document.fonts.add(loaded);
      fontReady = true;
    }, function (e) {
      warnOnce('font', 'font could not be loaded: ' + FONT_URL + ' (' + e + '); texts use a system font');
    });
  }

  function preload(paths) {
    return Promise.all(paths.map(function (p) { return load(p).done; }));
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

  function fetchBundle() {
    if (typeof fetch === 'undefined') return Promise.resolve(null);
    return fetchText(BUNDLE_URL).then(function (text) {
      var parsed = JSON.parse(text);
      if (!parsed || typeof parsed.pictures !== 'object' || typeof parsed.scenes !== 'object')
        throw new Error(BUNDLE_URL + ': no "pictures" and "scenes" in it');
      return parsed;
    }).catch(function (e) {
      warnOnce('bundle', 'pictures come one file at a time (' + e + ')');
      return null;
    });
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
    var listed = bundle ? Promise.resolve(Object.keys(bundle.pictures)) : siteFileList();
    return listed.then(function (list) {
      var pictures = list.filter(function (f) {
        return typeof f === 'string' && /^pictures\/.*\.svg$/i.test(f) && f !== 'pictures/turn_device.svg';
      });
      resting = pictures;
      askIdle();
    }).catch(function (e) {
      warnOnce('files', 'site file list unavailable (' + e + '); pictures load as scenes ask');
    });
  }

  bundleArrived = fetchBundle().then(function (b) { bundle = b; });

  var ready = Promise.all([loadFont(), preloadFirstScene()]).then(function () {
    setTimeout(preloadRest, 200);
  });

  return {
    ready: ready,
    // The page's one game canvas (input and screen find it here too).
    element: element,
    preload: preload,

    layout: function (l) {
      F = {}; H = {};
      l.record.forEach(function (name, i) { F[name] = i; });
      l.header.forEach(function (name, i) { H[name] = i; });
      FIELDS = l.record.length;
      KIND = l.kinds;
      OP = l.ops;
    },
    intern: function (id, text) { strings[id] = text; },
    forgetStrings: function () { strings.length = 0; },

    // The backing store the next frame is planned for (what the screen asked for, else the
    // canvas's own), then the safe area the game is fitted inside: top, right, bottom, left.
    outputSize: function () {
      var el = element();
      return [wantW || (el ? el.width : 1334), wantH || (el ? el.height : 750),
        wantInsets.top, wantInsets.right, wantInsets.bottom, wantInsets.left];
    },
    // The screen's new backing-store size and safe area (in backing pixels from each edge). The
    // canvas keeps showing its frame, stretched, until a frame planned for them replaces it, so
    // a resize never shows an empty canvas.
    resizeTo: function (w, h, insets) {
      var s = insets || NO_INSETS;
      var moved = SIDES.some(function (k) { return s[k] !== wantInsets[k]; });
      wantW = w, wantH = h;
      wantInsets = {};
      SIDES.forEach(function (k) { wantInsets[k] = Math.max(0, Math.round(s[k] || 0)); });
      var el = element();
      if (moved || (el && (el.width !== w || el.height !== h))) askRedraw();
    },

    // One planned frame: its header, its records, and the raster operations before it.
    draw: function (head, records, ops) {
      var began = performance.now();
      var drops = applyMakes(ops);
      var drawn = paint(head, records);
      applyDrops(drops);
      held = !drawn;
      if (drawn) {
        lastHeader = Array.prototype.slice.call(head, 0, H.regions);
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
    measure: function (line, px) {
      var k = enlargement(px);
      var m = probeAt(px * k).measureText(line);
      var minX = Math.min(0, Math.floor(-(m.actualBoundingBoxLeft || 0) / k));
      var maxX = Math.max(Math.round(m.width / k), Math.ceil((m.actualBoundingBoxRight || 0) / k));
      return { width: maxX - minX, shift: -minX };
    },
    // Line metrics the way the desktop's font library rounds them: ascent and descent each
    // rounded up to whole pixels, lines one font height apart.
    metrics: function (px) {
      var m = probeAt(px).measureText('Hg');
      var ascentF = m.fontBoundingBoxAscent !== undefined ? m.fontBoundingBoxAscent : px * 0.9;
      var descentF = m.fontBoundingBoxDescent !== undefined ? m.fontBoundingBoxDescent : px * 0.25;
      var ascent = Math.ceil(ascentF - 1e-4);
      var descent = -Math.ceil(-descentF - 1e-4);
      return { ascent: ascent, height: ascent + descent };
    },

    // The viewport of the page's canvas now, for the pointer mapping.
    viewport: function () {
      // Before the first frame nothing is shown for a pointer to land on.
      if (!lastHeader) return { scale: 1, offsetX: 0, offsetY: 0, rect: { x: 0, y: 0, w: 0, h: 0 } };
      return {
        scale: lastHeader[H.scale], offsetX: lastHeader[H.offsetX], offsetY: lastHeader[H.offsetY],
        // The game's own area in backing pixels, bars left out.
        rect: { x: lastHeader[H.canvasX], y: lastHeader[H.canvasY], w: lastHeader[H.canvasWidth], h: lastHeader[H.canvasHeight] }
      };
    },

    // True when the canvas shows the last frame the game drew (none is held back for pictures).
    settled: function () { return everDrawn && !held; },

    stats: function () {
      var sorted = drawMs.slice().sort(function (x, y) { return x - y; });
      return {
        frames: frames, rasters: pictures.size, texts: texts.size, fontLoaded: fontReady,
        drawMsMedian: sorted.length ? sorted[sorted.length >> 1] : 0,
        drawMsP99: sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * 0.99))] : 0
      };
    }
  };
})();
