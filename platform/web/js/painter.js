// Paints the frames the game plans onto one canvas, from rasters it is handed ready made.
//
// The same code runs in two places. Where the browser lets a worker own the page's canvas, it
// runs in a worker of its own: the browser then rasterises and copies every frame off the
// page's main thread, which stays free for the game, its input and the loading of pictures
// (on a phone that is the difference between one display frame and three). Where it does not,
// the page's drawing script calls it directly. Either way the pixels are the same.
(function painterScript(scope) {
  'use strict';

  var TINTS_PER_RASTER = 6;

  function rgb(r, g, b) {
    return 'rgb(' + r + ',' + g + ',' + b + ')';
  }

  // layout: the field names of the game's records and the sparkle's pixels (see canvas.js).
  // makeCanvas(w, h): a canvas of the painter's own home, for tints and the sparkle. context:
  // the canvas's 2D context where it was asked for already.
  function makePainter(canvas, layout, makeCanvas, context2d) {
    var F = {},
      H = {};
    layout.record.forEach(function (name, i) {
      F[name] = i;
    });
    layout.header.forEach(function (name, i) {
      H[name] = i;
    });
    var FIELDS = layout.record.length,
      KIND = layout.kinds;
    var rasters = { picture: new Map(), text: new Map() }; // id -> {image, width, height, tints}
    var sparkleRaster = null;
    var frames = 0;
    var g2d = context2d || null;

    // Asked for once: Firefox refuses a second request for a worker-owned canvas's context.
    function context() {
      if (!g2d) g2d = canvas.getContext('2d');
      return g2d;
    }

    function release(c) {
      if (!c) return;
      // A bitmap's memory goes at once when closed; a canvas gives its store back when shrunk.
      if (c.close) c.close();
      else c.width = c.height = 0;
    }

    function dropRaster(r) {
      if (!r) return;
      release(r.image);
      for (var i = 0; i < r.tints.length; ++i) release(r.tints[i].canvas);
      r.tints.length = 0;
    }

    // The raster multiplied by a colour, as the desktop's colour modulation does (the game says
    // which records are tinted); made once per colour and kept with the raster, so a fade
    // (alpha only) never makes one.
    function tinted(r, red, green, blue) {
      for (var i = 0; i < r.tints.length; ++i) {
        var t = r.tints[i];
        if (t.r === red && t.g === green && t.b === blue) {
          t.lastUsed = frames;
          return t.canvas;
        }
      }
      var c = makeCanvas(r.width, r.height);
      var g = c.getContext('2d');
      g.drawImage(r.image, 0, 0);
      g.globalCompositeOperation = 'multiply';
      g.fillStyle = rgb(red, green, blue);
      g.fillRect(0, 0, c.width, c.height);
      g.globalCompositeOperation = 'destination-in';
      g.drawImage(r.image, 0, 0);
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

    // The sparkle, from the pixels the game's layout carries: white, with their alpha.
    function sparkle() {
      if (sparkleRaster) return sparkleRaster;
      var size = layout.sparkle.side,
        alpha = layout.sparkle.alpha;
      var c = makeCanvas(size, size);
      var g = c.getContext('2d');
      var img = g.createImageData(size, size);
      for (var i = 0; i < size * size; ++i) {
        img.data[i * 4] = img.data[i * 4 + 1] = img.data[i * 4 + 2] = 255;
        img.data[i * 4 + 3] = alpha[i];
      }
      g.putImageData(img, 0, 0);
      sparkleRaster = { image: c, width: size, height: size, tints: [] };
      return sparkleRaster;
    }

    function drawRecord(g, d, o) {
      var kind = d[o + F.kind];
      var x = d[o + F.x],
        y = d[o + F.y],
        w = d[o + F.width],
        h = d[o + F.height];
      var rot = d[o + F.rotation],
        mx = d[o + F.mirrorX],
        my = d[o + F.mirrorY];
      var red = d[o + F.red],
        green = d[o + F.green],
        blue = d[o + F.blue];
      var raster = null,
        sx = d[o + F.sourceX],
        sw = d[o + F.sourceWidth],
        sh = d[o + F.sourceHeight];
      if (kind === KIND.sparkle) {
        raster = sparkle();
      } else if (kind === KIND.picture) {
        raster = rasters.picture.get(d[o + F.raster]);
        if (!raster) return;
      } else if (kind === KIND.text) {
        raster = rasters.text.get(d[o + F.raster]);
        if (!raster) return;
      }
      var source = null;
      if (kind === KIND.rect) {
        g.globalAlpha = 1;
        g.fillStyle = 'rgba(' + red + ',' + green + ',' + blue + ',' + d[o + F.alpha] / 255 + ')';
      } else {
        g.globalAlpha = d[o + F.alpha] / 255;
        source = d[o + F.tinted] ? tinted(raster, red, green, blue) : raster.image;
      }
      if (rot === 0 && !mx && !my) {
        g.setTransform(1, 0, 0, 1, 0, 0);
      } else {
        // Turned clockwise about the pivot, mirrored inside the target.
        var px = x + d[o + F.pivotX],
          py = y + d[o + F.pivotY];
        var angle = (rot * Math.PI) / 180,
          cs = Math.cos(angle),
          sn = Math.sin(angle);
        g.setTransform(cs, sn, -sn, cs, px, py);
        g.translate(x - px, y - py);
        if (mx || my) {
          g.translate(mx ? w : 0, my ? h : 0);
          g.scale(mx ? -1 : 1, my ? -1 : 1);
        }
        ((x = 0), (y = 0));
      }
      if (kind === KIND.rect) g.fillRect(x, y, w, h);
      else g.drawImage(source, sx, 0, sw, sh, x, y, w, h);
    }

    function touches(d, o, rx, ry, rw, rh) {
      var x = d[o + F.reachX],
        y = d[o + F.reachY];
      return (
        x < rx + rw && rx < x + d[o + F.reachWidth] && y < ry + rh && ry < y + d[o + F.reachHeight]
      );
    }

    // Fills one region (the game's whole area on a full frame) with the background and draws
    // every record that reaches into it, clipped to it.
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
        if (d[o + F.kind] !== KIND.nothing && !d[o + F.band] && touches(d, o, rx, ry, rw, rh))
          drawRecord(g, d, o);
      g.restore();
    }

    return {
      add: function (kind, id, image) {
        dropRaster(rasters[kind].get(id));
        rasters[kind].set(id, {
          image: image,
          width: image.width,
          height: image.height,
          tints: [],
        });
      },
      drop: function (kind, id) {
        dropRaster(rasters[kind].get(id));
        rasters[kind].delete(id);
      },
      // give(kind, id, image) for every raster held.
      each: function (give) {
        ['picture', 'text'].forEach(function (kind) {
          rasters[kind].forEach(function (r, id) {
            give(kind, id, r.image);
          });
        });
      },
      clear: function () {
        ['picture', 'text'].forEach(function (kind) {
          rasters[kind].forEach(dropRaster);
          rasters[kind].clear();
        });
      },
      // One frame: the whole canvas when the header says so, else only its regions.
      paint: function (head, d) {
        if (canvas.width !== head[H.outputWidth] || canvas.height !== head[H.outputHeight]) {
          canvas.width = head[H.outputWidth];
          canvas.height = head[H.outputHeight];
        }
        var g = context();
        if (head[H.full]) {
          var x = head[H.canvasX],
            y = head[H.canvasY],
            w = head[H.canvasWidth],
            h = head[H.canvasHeight];
          g.setTransform(1, 0, 0, 1, 0, 0);
          g.globalAlpha = 1;
          // Only the bars: the game's area is filled again below, and on a phone every pixel
          // filled twice costs.
          g.fillStyle = rgb(head[H.barRed], head[H.barGreen], head[H.barBlue]);
          g.fillRect(0, 0, canvas.width, y);
          g.fillRect(0, y + h, canvas.width, canvas.height - y - h);
          g.fillRect(0, y, x, h);
          g.fillRect(x + w, y, canvas.width - x - w, h);
          // The background reaching into the bars: it lies outside the game's area, which is
          // painted over it next.
          if (x > 0 || y > 0 || x + w < canvas.width || y + h < canvas.height) {
            for (var o = 0; o < d.length; o += FIELDS)
              if (d[o + F.band] && d[o + F.kind] !== KIND.nothing) drawRecord(g, d, o);
            g.globalAlpha = 1;
            g.setTransform(1, 0, 0, 1, 0, 0);
          }
          paintRegion(g, head, d, x, y, w, h);
        } else {
          var n = head[H.regions];
          for (var i = 0; i < n; ++i) {
            var at = H.regions + 1 + i * 4;
            paintRegion(g, head, d, head[at], head[at + 1], head[at + 2], head[at + 3]);
          }
        }
        g.globalAlpha = 1;
        g.setTransform(1, 0, 0, 1, 0, 0);
        ++frames;
      },
    };
  }

  var inWorker = typeof WorkerGlobalScope !== 'undefined' && scope instanceof WorkerGlobalScope;
  if (!inWorker) {
    scope.jmPainter = makePainter;
    // This very script, to start the worker with what the page has already fetched.
    makePainter.script = '(' + painterScript.toString() + ')(self);\n';
    return;
  }

  // In a worker: the page hands over its canvas and layout, then rasters and frames, in the
  // order it made them; each painted frame is answered so the page knows what is on screen.
  var painter = null,
    canvas = null,
    g2d = null;

  // The first drawing on a canvas of the size the first frame wants, and the first bitmap drawn
  // onto a canvas of the worker's own, each set up pixels with the browser, which takes most of
  // a second on a slow phone: done while the page still loads rather than in the first frame.
  // All of it is transparent, so nothing shows.
  function warmUp(width, height) {
    if (width > 0 && height > 0) {
      canvas.width = width;
      canvas.height = height;
    }
    g2d = canvas.getContext('2d');
    g2d.clearRect(0, 0, canvas.width, canvas.height);
    var a = new OffscreenCanvas(1, 1);
    a.getContext('2d').clearRect(0, 0, 1, 1);
    var b = new OffscreenCanvas(1, 1),
      bg = b.getContext('2d');
    bg.drawImage(a.transferToImageBitmap(), 0, 0);
    bg.getImageData(0, 0, 1, 1);
  }
  scope.onmessage = function (e) {
    var m = e.data;
    if (m.type === 'canvas') {
      canvas = m.canvas;
      warmUp(m.width, m.height);
      scope.postMessage({ type: 'ready' });
    } else if (m.type === 'layout') {
      painter = makePainter(
        canvas,
        m.layout,
        function (w, h) {
          return new OffscreenCanvas(w, h);
        },
        g2d,
      );
    } else if (!painter) {
      return;
    } else if (m.type === 'raster') {
      painter.add(m.kind, m.id, m.image);
    } else if (m.type === 'drop') {
      for (var i = 0; i < m.rasters.length; i += 2) painter.drop(m.rasters[i], m.rasters[i + 1]);
    } else if (m.type === 'frame') {
      var began = performance.now(),
        failed = null;
      try {
        painter.paint(m.head, m.records);
      } catch (e) {
        failed = String(e);
      }
      // Answered even when it failed: the page goes on sending frames and says what went wrong.
      var ended = performance.now();
      scope.postMessage({
        type: 'painted',
        seq: m.seq,
        ms: ended - began,
        at: performance.timeOrigin + ended,
        failed: failed,
      });
    }
  };
  // The page only hands over its canvas once the worker has shown it can draw on one here.
  var canPaint = false;
  try {
    canPaint =
      typeof OffscreenCanvas === 'function' && !!new OffscreenCanvas(1, 1).getContext('2d');
  } catch (e) {
    /* no 2D canvas in workers: the page draws itself */
  }
  scope.postMessage({ type: 'hello', canPaint: canPaint });
})(this);
