// Draws the game's frames on the page's <canvas> with the browser's 2D canvas, so that a frame
// looks as it does in the desktop window: the same letterbox, the same pixel rounding, pictures
// rasterised at the size they are drawn, texts laid out the way the desktop's font library
// wraps and aligns them.
//
// The wasm side hands over one frame per call: a flat Float32Array slice of fixed-size records
// plus ids of strings it sent once before (pictures and texts), so a frame costs one call.
var jmCanvas = (function () {
  'use strict';

  // One record per draw command; the wasm side writes the same layout.
  var FIELDS = 15;
  var F_KIND = 0, F_CX = 1, F_CY = 2, F_W = 3, F_H = 4, F_ROT = 5, F_R = 6, F_G = 7, F_B = 8,
    F_A = 9, F_FILL = 10, F_FONT = 11, F_ALIGN = 12, F_PICTURE = 13, F_TEXT = 14;
  var KIND_IMAGE = 0, KIND_TEXT = 1, KIND_PARTICLE = 2, KIND_RECT = 3;
  var ALIGN_LEFT = 0, ALIGN_RIGHT = 2;

  // How long unseen rasters live, and how many sizes of one picture are kept (as the desktop).
  var KEEP_PICTURE_FRAMES = 90, KEEP_TEXT_FRAMES = 300, SIZES_PER_PICTURE = 4;
  var TINTS_PER_RASTER = 6, MAX_SIDE = 8192, MAX_FONT_PIXELS = 1024;
  var FONT_FAMILY = 'JuiceMakerText';
  var FONT_URL = 'fonts/ComicNeue-Bold.otf';
  // Every picture's SVG text in one download, with the pictures each scene names.
  var BUNDLE_URL = 'pictures.json';

  var strings = [];
  var sources = new Map();   // picture path -> {state, img, rasters, misses}
  var texts = new Map();     // text key -> {canvas, width, height, lastUsed, tints}
  var frameNo = 1;
  var lastFrame = null;      // copy of the last frame drawn, to redraw after a resize
  var held = false;          // the last frame waits for pictures still on their way
  var sparkleRaster = null;
  var fontReady = false;
  var warned = new Set();
  var drawMs = [];           // recent whole-frame draw times, for the benchmark
  var bundle;                // undefined: on its way; null: unavailable; else {pictures, scenes}
  var bundleArrived;         // settles once bundle is known either way

  function warnOnce(key, line) {
    if (warned.has(key)) return;
    warned.add(key);
    console.warn('juicemaker: ' + line);
  }

  function element() {
    return document.getElementById('jm-canvas');
  }

  // Rounds half away from zero, as C's lround and std::round do (Math.round rounds half up).
  function roundAway(x) {
    return x < 0 ? -Math.round(-x) : Math.round(x);
  }

  function channel(v) {
    if (!(v > 0)) return 0;
    return v >= 1 ? 255 : roundAway(v * 255);
  }

  // Where the reference canvas lands on a backing store of the given size: scaled to fit,
  // centred, offsets on whole pixels so that rasters made at their drawn size are not resampled.
  // With insets (a phone's notch and rounded corners), it is fitted inside them.
  function fit(outW, outH, canvasW, canvasH, insets) {
    canvasW = canvasW > 0 ? canvasW : 1334;
    canvasH = canvasH > 0 ? canvasH : 750;
    outW = Math.max(outW, 1);
    outH = Math.max(outH, 1);
    var s = insets || { top: 0, right: 0, bottom: 0, left: 0 };
    var innerW = Math.max(outW - s.left - s.right, 1), innerH = Math.max(outH - s.top - s.bottom, 1);
    var scale = Math.min(innerW / canvasW, innerH / canvasH);
    var offsetX = s.left + roundAway((innerW - canvasW * scale) / 2);
    var offsetY = s.top + roundAway((innerH - canvasH * scale) / 2);
    return {
      canvasWidth: canvasW, canvasHeight: canvasH, outputWidth: outW, outputHeight: outH,
      scale: scale, offsetX: offsetX, offsetY: offsetY,
      rect: {
        x: offsetX, y: offsetY,
        w: Math.min(roundAway(canvasW * scale), outW - offsetX),
        h: Math.min(roundAway(canvasH * scale), outH - offsetY)
      }
    };
  }

  function safeInsets() {
    return window.jmScreen && jmScreen.safeInsets ? jmScreen.safeInsets() : null;
  }

  function barColor(r, g, b) {
    return [r * 0.86, g * 0.84, b * 0.80];
  }

  function css(r, g, b, a) {
    return 'rgba(' + r + ',' + g + ',' + b + ',' + (a / 255) + ')';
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
    if (held) redraw();
  }

  function rasterise(path, s, w, h) {
    var c = makeCanvas(w, h);
    var g = c.getContext('2d');
    try {
      g.drawImage(s.img, 0, 0, w, h);
    } catch (e) {
      if (s.rasters.length === 0) {
        s.state = 'broken';
        warnOnce('picture:' + path, 'picture could not be drawn: ' + path + ' (' + e + ')');
      }
      release(c);
      return null;
    }
    if (s.rasters.length >= SIZES_PER_PICTURE) {
      var oldest = 0;
      for (var i = 1; i < s.rasters.length; ++i)
        if (s.rasters[i].lastUsed < s.rasters[oldest].lastUsed) oldest = i;
      dropRaster(s.rasters[oldest]);
      s.rasters.splice(oldest, 1);
    }
    var r = { askedW: w, askedH: h, canvas: c, width: w, height: h, lastUsed: frameNo, tints: [] };
    s.rasters.push(r);
    return r;
  }

  function dropRaster(r) {
    release(r.canvas);
    for (var i = 0; i < r.tints.length; ++i) release(r.tints[i].canvas);
    r.tints.length = 0;
  }

  // A size asked for on two frames in a row earns its own raster; a size that changes every
  // frame (a pulsing button) is drawn from the nearest raster already made.
  function askedLastFrame(s, w, h) {
    for (var i = 0; i < s.misses.length; ++i) {
      var m = s.misses[i];
      if (m.w !== w || m.h !== h) continue;
      if (m.frame + 1 === frameNo) return true;
      m.frame = frameNo;
      return false;
    }
    s.misses.push({ w: w, h: h, frame: frameNo });
    return false;
  }

  function nearest(s, w, h) {
    var best = null, bestScore = 0, wanted = w * h;
    for (var i = 0; i < s.rasters.length; ++i) {
      var r = s.rasters[i];
      var ratio = r.width * r.height / wanted;
      // Scaling down looks better than scaling up, so larger rasters score a little better.
      var score = ratio >= 1 ? Math.log(ratio) : -1.5 * Math.log(ratio);
      if (!best || score < bestScore) { best = r; bestScore = score; }
    }
    if (best) best.lastUsed = frameNo;
    return best;
  }

  function findPicture(path, w, h) {
    var s = load(path);
    if (s.state !== 'ready') return null;
    w = Math.min(Math.max(w, 1), MAX_SIDE);
    h = Math.min(Math.max(h, 1), MAX_SIDE);
    for (var i = 0; i < s.rasters.length; ++i) {
      var r = s.rasters[i];
      if (r.askedW === w && r.askedH === h) { r.lastUsed = frameNo; return r; }
    }
    if (s.rasters.length === 0 || askedLastFrame(s, w, h)) {
      var made = rasterise(path, s, w, h);
      if (made) return made;
    }
    return s.state === 'broken' ? null : nearest(s, w, h);
  }

  // The picture multiplied by a colour, as the desktop's colour modulation does; made once per
  // colour and kept with the raster, so a fade (alpha only) never makes one.
  function tinted(r, red, green, blue) {
    if (red === 255 && green === 255 && blue === 255) return r.canvas;
    for (var i = 0; i < r.tints.length; ++i) {
      var t = r.tints[i];
      if (t.r === red && t.g === green && t.b === blue) { t.lastUsed = frameNo; return t.canvas; }
    }
    var c = makeCanvas(r.width, r.height);
    var g = c.getContext('2d');
    g.drawImage(r.canvas, 0, 0);
    g.globalCompositeOperation = 'multiply';
    g.fillStyle = 'rgb(' + red + ',' + green + ',' + blue + ')';
    g.fillRect(0, 0, r.width, r.height);
    g.globalCompositeOperation = 'destination-in';
    g.drawImage(r.canvas, 0, 0);
    if (r.tints.length >= TINTS_PER_RASTER) {
      var oldest = 0;
      for (var j = 1; j < r.tints.length; ++j)
        if (r.tints[j].lastUsed < r.tints[oldest].lastUsed) oldest = j;
      release(r.tints[oldest].canvas);
      r.tints.splice(oldest, 1);
    }
    r.tints.push({ r: red, g: green, b: blue, canvas: c, lastUsed: frameNo });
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
        img.data[p] = img.data[p + 1] = img.data[p + 2] = 255;
        img.data[p + 3] = channel(Math.min(1, glow + 0.9 * (rayX + rayY)));
      }
    }
    g.putImageData(img, 0, 0);
    sparkleRaster = { canvas: c, width: size, height: size, tints: [], lastUsed: 0 };
    return sparkleRaster;
  }

  // --- texts ------------------------------------------------------------------------------

  function fontString(px) {
    return 'bold ' + px + 'px ' + FONT_FAMILY + ', "DejaVu Sans", sans-serif';
  }

  // Line metrics the way the desktop's font library rounds them: ascent and descent each
  // rounded up to whole pixels, lines one font height apart.
  function metrics(g, px) {
    var m = g.measureText('Hg');
    var ascentF = m.fontBoundingBoxAscent !== undefined ? m.fontBoundingBoxAscent : px * 0.9;
    var descentF = m.fontBoundingBoxDescent !== undefined ? m.fontBoundingBoxDescent : px * 0.25;
    var ascent = Math.ceil(ascentF - 1e-4);
    var descent = -Math.ceil(-descentF - 1e-4);  // rounded towards the baseline, as a ceil of a negative
    return { ascent: ascent, height: ascent + descent };
  }

  // The desktop's font library lays a line out without kerning, so the browser is asked for the
  // same; the width counts ink that reaches left of the first glyph or past the last advance.
  function layout(g, chars) {
    var m = measured(g, chars.join(''));
    var minX = Math.min(0, Math.floor(-(m.actualBoundingBoxLeft || 0)));
    var maxX = Math.max(Math.round(m.width), Math.ceil(m.actualBoundingBoxRight || 0));
    return { width: maxX - minX, shift: -minX };
  }

  function lineWidth(g, chars) {
    return layout(g, chars).width;
  }

  function setFont(g, px) {
    g.font = fontString(px);
    g.jmPixels = px;
    if ('fontKerning' in g) g.fontKerning = 'none';
  }

  // Some engines add up a line's advances rounded to whole pixels (WebKitGTK on a screen of
  // scale 1), which would wrap a line near its box's width elsewhere than the others do.
  // Measured at many times the size, the rounding shrinks by as much (not past Firefox's
  // largest canvas font, about 2000 px, above which it measures another size).
  var MEASURE_PIXELS = 1024;
  var measuring = null;
  function measured(g, text) {
    var k = Math.max(1, Math.floor(MEASURE_PIXELS / g.jmPixels));
    if (!measuring) measuring = makeCanvas(1, 1).getContext('2d');
    setFont(measuring, g.jmPixels * k);
    var m = measuring.measureText(text);
    return { width: m.width / k, actualBoundingBoxLeft: (m.actualBoundingBoxLeft || 0) / k,
      actualBoundingBoxRight: (m.actualBoundingBoxRight || 0) / k };
  }

  function isBreak(ch) {
    return ch === ' ' || ch === '\t' || ch === '\r';
  }

  // Greedy wrapping as the desktop does it: the longest start of the line narrower than the
  // box, cut back to its last space (that space is dropped); a word with no space before it in
  // the box is cut where the box ends.
  function wrapLine(g, line, wrap, out) {
    var chars = Array.from(line);
    while (chars.length > 0) {
      var fits = 0, lo = 1, hi = chars.length;
      while (lo <= hi) {  // widths grow with length, so the count that fits is found by halving
        var mid = (lo + hi) >> 1;
        if (lineWidth(g, chars.slice(0, mid)) < wrap) { fits = mid; lo = mid + 1; }
        else hi = mid - 1;
      }
      if (fits >= chars.length) { out.push(chars.join('')); return; }
      if (fits === 0) fits = 1;
      var cut = -1;
      for (var i = fits - 1; i > 0; --i) if (isBreak(chars[i])) { cut = i; break; }
      if (cut > 0) {
        out.push(chars.slice(0, cut).join(''));
        chars = chars.slice(cut + 1);
      } else {
        out.push(chars.slice(0, fits).join(''));
        chars = chars.slice(fits);
      }
    }
  }

  function renderText(text, px, wrap, align) {
    var probe = makeCanvas(1, 1).getContext('2d');
    setFont(probe, px);
    var whole = lineWidth(probe, Array.from(text));
    var hasBreak = text.indexOf('\n') >= 0;
    // A single word wider than its box overflows rather than being cut mid-word.
    var tooWide = wrap > 0 && whole > wrap && text.indexOf(' ') >= 0;
    var lines = [];
    var boxWidth;
    if (hasBreak || tooWide) {
      var parts = text.split('\n');
      for (var i = 0; i < parts.length; ++i) {
        if (tooWide) wrapLine(probe, parts[i], wrap, lines);
        else lines.push(parts[i]);
      }
      boxWidth = 0;
      if (tooWide) boxWidth = wrap;
      else for (var j = 0; j < lines.length; ++j) boxWidth = Math.max(boxWidth, lineWidth(probe, Array.from(lines[j])));
    } else {
      lines.push(text);
      boxWidth = whole;
    }
    var m = metrics(probe, px);
    var width = Math.max(1, Math.min(boxWidth, MAX_SIDE));
    var height = Math.max(1, Math.min(m.height * lines.length, MAX_SIDE));
    var c = makeCanvas(width, height);
    var g = c.getContext('2d');
    // Drawn large and scaled down, for the same reason as measured so: glyphs land where their
    // exact advances put them.
    var big = Math.max(1, Math.floor(MEASURE_PIXELS / px));
    setFont(g, px * big);
    g.setTransform(1 / big, 0, 0, 1 / big, 0, 0);
    g.fillStyle = '#fff';
    g.textBaseline = 'alphabetic';
    for (var k = 0; k < lines.length; ++k) {
      var chars = Array.from(lines[k]);
      var laid = layout(probe, chars);
      var x = 0;
      if (lines.length > 1 || tooWide) {
        if (align === ALIGN_RIGHT) x = width - laid.width;
        else if (align !== ALIGN_LEFT) x = Math.floor((width - laid.width) / 2);
      }
      var baseline = k * m.height + m.ascent;
      g.fillText(lines[k], (x + laid.shift) * big, baseline * big);
    }
    return { canvas: c, width: width, height: height, lastUsed: frameNo, tints: [] };
  }

  function findText(text, px, wrap, align) {
    if (!text || px <= 0) return null;
    px = Math.min(px, MAX_FONT_PIXELS);
    var key = px + '|' + Math.max(wrap, 0) + '|' + align + '|' + text;
    var t = texts.get(key);
    if (!t) {
      t = renderText(text, px, Math.max(wrap, 0), align);
      texts.set(key, t);
    }
    t.lastUsed = frameNo;
    return t;
  }

  // --- drawing ----------------------------------------------------------------------------

  // Draws a raster as the desktop copies a texture: whole-pixel corners, fill from the left,
  // mirroring inside the target, turned clockwise about the command's centre.
  function drawRaster(g, raster, d, o, v) {
    var fill = Math.min(Math.max(d[o + F_FILL], 0), 1);
    if (fill <= 0) return;
    var a = channel(d[o + F_A]);
    if (a === 0) return;
    var texW = raster.width, texH = raster.height;
    var mirrorX = d[o + F_W] < 0, mirrorY = d[o + F_H] < 0;
    var sx = 0, sw = texW, shown = 1;
    if (fill < 1) {
      sw = Math.max(1, roundAway(texW * fill));
      shown = sw / texW;
      if (mirrorX) sx = texW - sw;
    }
    var w = roundAway(Math.abs(d[o + F_W]) * v.scale);
    var h = roundAway(Math.abs(d[o + F_H]) * v.scale);
    var cx = v.offsetX + d[o + F_CX] * v.scale, cy = v.offsetY + d[o + F_CY] * v.scale;
    var tx = roundAway(cx - w / 2), ty = roundAway(cy - h / 2), tw = w * shown, th = h;
    var source = tinted(raster, channel(d[o + F_R]), channel(d[o + F_G]), channel(d[o + F_B]));
    g.globalAlpha = a / 255;
    var rot = d[o + F_ROT] % 360;
    if (rot === 0 && !mirrorX && !mirrorY) {
      g.setTransform(1, 0, 0, 1, 0, 0);
      g.drawImage(source, sx, 0, sw, texH, tx, ty, tw, th);
      return;
    }
    var angle = d[o + F_ROT] * Math.PI / 180, cs = Math.cos(angle), sn = Math.sin(angle);
    g.setTransform(cs, sn, -sn, cs, cx, cy);
    g.translate(tx - cx, ty - cy);
    if (mirrorX || mirrorY) {
      g.translate(mirrorX ? tw : 0, mirrorY ? th : 0);
      g.scale(mirrorX ? -1 : 1, mirrorY ? -1 : 1);
    }
    g.drawImage(source, sx, 0, sw, texH, 0, 0, tw, th);
  }

  function drawRect(g, d, o, v) {
    var fill = Math.min(Math.max(d[o + F_FILL], 0), 1);
    var a = channel(d[o + F_A]);
    if (fill <= 0 || a === 0) return;
    var w = Math.abs(d[o + F_W]) * v.scale, h = Math.abs(d[o + F_H]) * v.scale;
    var cx = v.offsetX + d[o + F_CX] * v.scale, cy = v.offsetY + d[o + F_CY] * v.scale;
    g.globalAlpha = 1;
    g.fillStyle = css(channel(d[o + F_R]), channel(d[o + F_G]), channel(d[o + F_B]), a);
    if (d[o + F_ROT] % 360 === 0) {
      // Edges on whole pixels: two panels side by side leave no seam between them.
      g.setTransform(1, 0, 0, 1, 0, 0);
      var x0 = Math.round(cx - w / 2), y0 = Math.round(cy - h / 2);
      g.fillRect(x0, y0, Math.round(cx - w / 2 + w * fill) - x0, Math.round(cy + h / 2) - y0);
      return;
    }
    var angle = d[o + F_ROT] * Math.PI / 180, cs = Math.cos(angle), sn = Math.sin(angle);
    g.setTransform(cs, sn, -sn, cs, cx, cy);
    g.fillRect(-w / 2, -h / 2, w * fill, h);
  }

  function drawPicture(g, d, o, v) {
    var particle = d[o + F_KIND] === KIND_PARTICLE;
    var id = d[o + F_PICTURE];
    if (id < 0 && !particle) {
      // A picture-less image is a plain tinted rectangle.
      drawRect(g, d, o, v);
      return;
    }
    var w = roundAway(Math.abs(d[o + F_W]) * v.scale), h = roundAway(Math.abs(d[o + F_H]) * v.scale);
    if (w <= 0 || h <= 0) return;
    var raster = id >= 0 ? findPicture(strings[id], w, h) : null;
    if (!raster && particle) raster = sparkle();
    if (raster) drawRaster(g, raster, d, o, v);
  }

  function drawText(g, d, o, v) {
    var id = d[o + F_TEXT];
    if (id < 0) return;
    var px = roundAway(d[o + F_FONT] * v.scale);
    var boxWidth = Math.abs(d[o + F_W]) * v.scale;
    var align = d[o + F_ALIGN];
    var t = findText(strings[id], px, roundAway(boxWidth), align);
    if (!t) return;
    var a = channel(d[o + F_A]);
    var cx = v.offsetX + d[o + F_CX] * v.scale, cy = v.offsetY + d[o + F_CY] * v.scale;
    var x = cx - t.width / 2;
    if (align === ALIGN_LEFT) x = cx - boxWidth / 2;
    if (align === ALIGN_RIGHT) x = cx + boxWidth / 2 - t.width;
    var tx = roundAway(x), ty = roundAway(cy - t.height / 2);
    var source = tinted(t, channel(d[o + F_R]), channel(d[o + F_G]), channel(d[o + F_B]));
    g.globalAlpha = a / 255;
    var angle = d[o + F_ROT] * Math.PI / 180;
    if (d[o + F_ROT] % 360 === 0) {
      g.setTransform(1, 0, 0, 1, 0, 0);
      g.drawImage(source, tx, ty);
      return;
    }
    g.setTransform(Math.cos(angle), Math.sin(angle), -Math.sin(angle), Math.cos(angle), cx, cy);
    g.drawImage(source, tx - cx, ty - cy);
  }

  // True when every picture the frame shows can be drawn now (or is known to be missing).
  function picturesReady(d, start, count) {
    var ready = true;
    for (var i = 0; i < count; ++i) {
      var o = start + i * FIELDS;
      var kind = d[o + F_KIND];
      if (kind === KIND_TEXT || kind === KIND_RECT || !(d[o + F_A] > 0)) continue;
      var id = d[o + F_PICTURE];
      if (id >= 0 && load(strings[id]).state === 'loading') ready = false;
    }
    return ready;
  }

  function endFrame() {
    sources.forEach(function (s) {
      s.rasters = s.rasters.filter(function (r) {
        if (r.lastUsed + KEEP_PICTURE_FRAMES >= frameNo) return true;
        dropRaster(r);
        return false;
      });
      s.misses = s.misses.filter(function (m) { return m.frame >= frameNo; });
    });
    texts.forEach(function (t, key) {
      if (t.lastUsed + KEEP_TEXT_FRAMES >= frameNo) return;
      dropRaster(t);
      texts.delete(key);
    });
    ++frameNo;
  }

  function paint(d, start, count, canvasW, canvasH, clearR, clearG, clearB) {
    var el = element();
    if (!el) return false;
    // A scene whose pictures are still on their way is not shown half drawn: the canvas keeps
    // the previous frame until they are here.
    if (!picturesReady(d, start, count)) return false;
    var g = el.getContext('2d');
    var v = fit(el.width, el.height, canvasW, canvasH, safeInsets());
    var bars = barColor(clearR, clearG, clearB);
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalAlpha = 1;
    g.fillStyle = css(channel(bars[0]), channel(bars[1]), channel(bars[2]), 255);
    g.fillRect(0, 0, el.width, el.height);
    g.fillStyle = css(channel(clearR), channel(clearG), channel(clearB), 255);
    g.fillRect(v.rect.x, v.rect.y, v.rect.w, v.rect.h);
    g.save();
    g.beginPath();
    g.rect(v.rect.x, v.rect.y, v.rect.w, v.rect.h);
    g.clip();
    for (var i = 0; i < count; ++i) {
      var o = start + i * FIELDS;
      if (!(d[o + F_A] > 0)) continue;
      switch (d[o + F_KIND]) {
        case KIND_RECT: drawRect(g, d, o, v); break;
        case KIND_TEXT: drawText(g, d, o, v); break;
        default: drawPicture(g, d, o, v); break;
      }
    }
    g.restore();
    g.globalAlpha = 1;
    g.setTransform(1, 0, 0, 1, 0, 0);
    endFrame();
    return true;
  }

  function redraw() {
    if (!lastFrame) return false;
    var a = lastFrame.args;
    held = !paint(lastFrame.data, 0, lastFrame.count, a[0], a[1], a[2], a[3], a[4]);
    return !held;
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

  // After the first frame: every other picture of the site, so that later scenes find theirs
  // ready instead of holding their first frame back while they arrive.
  function preloadRest() {
    var listed = bundle ? Promise.resolve(Object.keys(bundle.pictures)) : siteFileList();
    return listed.then(function (list) {
      var pictures = list.filter(function (f) {
        return typeof f === 'string' && /^pictures\/.*\.svg$/i.test(f) && f !== 'pictures/turn_device.svg';
      });
      // A few at a time, so the game's own frames keep the page's attention.
      var next = 0;
      function more() {
        if (next >= pictures.length) return Promise.resolve();
        var batch = pictures.slice(next, next + 16);
        next += batch.length;
        return preload(batch).then(more);
      }
      return more();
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
    fit: fit,
    // The page's one game canvas (input and screen find it here too).
    element: element,
    preload: preload,

    intern: function (id, text) { strings[id] = text; },
    forgetStrings: function () { strings.length = 0; },

    // One frame from the wasm heap: `count` records of FIELDS floats from element `start`.
    draw: function (heap, start, count, canvasW, canvasH, clearR, clearG, clearB) {
      var began = performance.now();
      var d = heap.subarray(start, start + count * FIELDS);
      lastFrame = { data: new Float32Array(d), count: count, args: [canvasW, canvasH, clearR, clearG, clearB] };
      var drawn = paint(d, 0, count, canvasW, canvasH, clearR, clearG, clearB);
      held = !drawn;
      if (drawn) {
        drawMs.push(performance.now() - began);
        if (drawMs.length > 600) drawMs.shift();
      }
      return drawn;
    },

    // Draws the last frame again (the backing store was resized and so cleared).
    redraw: redraw,

    // A new scene has been shown once: rasters only the old scene used can go.
    sceneChanged: function () {
      sources.forEach(function (s) {
        s.rasters = s.rasters.filter(function (r) {
          if (r.lastUsed + 1 >= frameNo) return true;
          dropRaster(r);
          return false;
        });
      });
    },

    // The viewport of the page's canvas now, for the pointer mapping.
    viewport: function () {
      var el = element();
      var a = lastFrame ? lastFrame.args : [1334, 750];
      return fit(el ? el.width : 1334, el ? el.height : 750, a[0], a[1], safeInsets());
    },

    // True when the canvas shows the last frame the game drew (none is held back for pictures).
    settled: function () { return lastFrame !== null && !held; },

    stats: function () {
      var rasters = 0;
      sources.forEach(function (s) { rasters += s.rasters.length; });
      var sorted = drawMs.slice().sort(function (x, y) { return x - y; });
      return {
        frames: frameNo - 1, rasters: rasters, texts: texts.size, fontLoaded: fontReady,
        drawMsMedian: sorted.length ? sorted[sorted.length >> 1] : 0,
        drawMsP99: sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * 0.99))] : 0
      };
    }
  };
})();
