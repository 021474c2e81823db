// The canvas on the screen: it fills the whole page (the game's letterbox bars are drawn on it,
// in the bar colour, like the desktop window's), its backing store matches the screen's real
// pixels so pictures are rasterised sharp, a phone held upright is asked with a picture to be
// turned, and the first touch asks for full screen.

var element = null;
var turnPicture = null;
var fullScreenAsked = false;

function style() {
  var css = document.createElement('style');
  css.textContent =
    'html,body{margin:0;width:100%;height:100%;overflow:hidden;overscroll-behavior:none;' +
    'touch-action:none;-webkit-user-select:none;user-select:none;-webkit-touch-callout:none;' +
    '-webkit-tap-highlight-color:transparent}' +
    '#jm-canvas,#jm-page-canvas{position:fixed;left:0;top:0;width:100%;height:100%;margin:0;display:block;' +
    'touch-action:none;-webkit-user-select:none;user-select:none;-webkit-touch-callout:none}' +
    '#jm-page-canvas{pointer-events:none}' +
    '#jm-turn{position:fixed;inset:0;display:none;align-items:center;justify-content:center;' +
    'background:#fff4dc;z-index:10;touch-action:none}' +
    '#jm-turn img{width:min(92vw,80vh);height:auto;pointer-events:none;-webkit-user-drag:none}';
  document.head.appendChild(css);
}

// A phone (a small screen or a finger as the only pointer) held taller than wide. Tablets
// held upright still play: their letterboxed game is big enough for small fingers.
function upright() {
  var w = window.innerWidth,
    h = window.innerHeight;
  if (!(h > w)) return false;
  var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
  var small = Math.min(screen.width || w, screen.height || h) < 600;
  return coarse && small;
}

// The page's safe area as the page's style gives it (--jm-safe-*, from the browser's
// env(safe-area-inset-*)), in backing pixels from each edge. An element padded by it turns
// the variables into pixels in every engine.
var insetProbe = null;
var insets = { top: 0, right: 0, bottom: 0, left: 0 };

function measureInsets(ratio) {
  if (!insetProbe) {
    insetProbe = document.createElement('div');
    insetProbe.style.cssText =
      'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;' +
      'pointer-events:none;box-sizing:content-box;padding:var(--jm-safe-top,0px) ' +
      'var(--jm-safe-right,0px) var(--jm-safe-bottom,0px) var(--jm-safe-left,0px)';
    document.body.appendChild(insetProbe);
  }
  var cs = getComputedStyle(insetProbe);
  var px = function (v) {
    return Math.max(0, Math.round((parseFloat(v) || 0) * ratio));
  };
  return {
    top: px(cs.paddingTop),
    right: px(cs.paddingRight),
    bottom: px(cs.paddingBottom),
    left: px(cs.paddingLeft),
  };
}

function resize() {
  if (!element) return;
  var ratio = window.devicePixelRatio || 1;
  var box = element.getBoundingClientRect();
  var w = Math.max(1, Math.round(box.width * ratio));
  var h = Math.max(1, Math.round(box.height * ratio));
  insets = measureInsets(ratio);
  // The drawing side sizes the backing store and fits the game inside the safe area with the
  // frame it plans for them.
  if (window.jmCanvas) jmCanvas.resizeTo(w, h, insets);
  if (turnPicture) turnPicture.style.display = upright() ? 'flex' : 'none';
}

function fullScreenElement() {
  return document.fullscreenElement || document.webkitFullscreenElement;
}

// Full screen on the first tap of a finger or pen, where the browser allows it. Not for a
// mouse: on a desktop the game is in a window the player chose, and a click that suddenly
// fills the monitor would surprise; F11 is there for that.
function onFirstTap(ev) {
  if (fullScreenAsked || ev.pointerType === 'mouse') return;
  fullScreenAsked = true;
  if (fullScreenElement()) return;
  if (window.matchMedia && window.matchMedia('(display-mode: fullscreen)').matches) return;
  var root = document.documentElement;
  var ask = root.requestFullscreen || root.webkitRequestFullscreen;
  if (!ask) return;
  try {
    var asked = ask.call(root, { navigationUI: 'hide' });
    if (asked && asked.then) {
      asked.then(
        function () {
          // Held sideways from now on where the browser lets a page say so.
          if (screen.orientation && screen.orientation.lock)
            screen.orientation.lock('landscape').catch(function () {});
        },
        function () {},
      );
    }
  } catch (e) {
    /* refused: the game plays in the page as it is */
  }
}

function start() {
  if (element) return true;
  element = jmCanvas.element();
  if (!element || !document.body) return false;
  style();
  turnPicture = document.createElement('div');
  turnPicture.id = 'jm-turn';
  var img = document.createElement('img');
  // Read when first shown: a phone held sideways never needs it, and before the first frame
  // every picture read costs (a tenth of a second's SVG parsing on a slowed phone).
  img.loading = 'lazy';
  img.src = 'pictures/turn_device.svg';
  img.alt = '';
  img.draggable = false;
  turnPicture.appendChild(img);
  document.body.appendChild(turnPicture);
  window.addEventListener('resize', resize);
  window.addEventListener('orientationchange', resize);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', resize);
  // A zoom of the page or a move to a screen of another density changes the pixel ratio
  // without a resize of the page.
  var watchRatio = function () {
    if (!window.matchMedia) return;
    var q = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    var again = function () {
      resize();
      watchRatio();
    };
    if (q.addEventListener) q.addEventListener('change', again, { once: true });
  };
  watchRatio();
  document.addEventListener('pointerup', onFirstTap);
  resize();
  return true;
}

if (!start()) document.addEventListener('DOMContentLoaded', start);

// Where a canvas pixel of the game is on the page (CSS pixels from the page's top-left):
// through the letterbox inside the canvas element, then from backing pixels to CSS pixels.
function toPage(x, y) {
  if (!element) return { x: 0, y: 0 };
  var box = element.getBoundingClientRect();
  var v = jmCanvas.viewport();
  var store = jmCanvas.backing();
  var sx = store.width > 0 ? box.width / store.width : 1;
  var sy = store.height > 0 ? box.height / store.height : 1;
  return {
    x: box.left + (v.offsetX + x * v.scale) * sx,
    y: box.top + (v.offsetY + y * v.scale) * sy,
  };
}

window.jmScreen = {
  resize: resize,
  upright: upright,
  toPage: toPage,
  safeInsets: function () {
    return insets;
  },
};
