// The game's one pointer from Pointer Events: finger, pen and mouse alike. The first finger
// down owns the pointer until it lifts; other fingers are ignored meanwhile, as on the desktop.
// Positions are mapped from the page through the letterbox into canvas pixels, and are not
// clamped: a drag that leaves the canvas keeps reporting where the finger is, as the desktop's
// window does, and the pointer is captured so that its release still arrives.

var DOWN = 0,
  MOVE = 1,
  UP = 2;
var queue = []; // (type, x, y) triples, oldest first
var owner = null; // pointerId holding the game's pointer
var last = { x: 0, y: 0 };
var element = null;

// Page pixels (clientX/Y) to canvas pixels: into the canvas's backing store first, then back
// through the same viewport the frame was drawn with.
function toCanvas(clientX, clientY) {
  if (!element) return { x: 0, y: 0 };
  var box = element.getBoundingClientRect();
  var store = jmCanvas.backing();
  var sx = box.width > 0 ? store.width / box.width : 1;
  var sy = box.height > 0 ? store.height / box.height : 1;
  var v = jmCanvas.viewport();
  return {
    x: ((clientX - box.left) * sx - v.offsetX) / v.scale,
    y: ((clientY - box.top) * sy - v.offsetY) / v.scale,
  };
}

function push(type, p) {
  last = p;
  var n = queue.length;
  // Several moves between two frames: the game steps a drag once per frame, so only the
  // latest position matters.
  if (type === MOVE && n >= 3 && queue[n - 3] === MOVE) {
    queue[n - 2] = p.x;
    queue[n - 1] = p.y;
    return;
  }
  queue.push(type, p.x, p.y);
}

function release() {
  if (owner === null) return;
  owner = null;
  push(UP, last);
}

function onDown(ev) {
  // Only the main button of a mouse or pen presses; a touch always does.
  if (ev.pointerType !== 'touch' && ev.button !== 0) return;
  if (owner !== null) return;
  owner = ev.pointerId;
  try {
    element.setPointerCapture(ev.pointerId);
  } catch (e) {
    /* released already */
  }
  push(DOWN, toCanvas(ev.clientX, ev.clientY));
  // No focus ring, text selection or emulated mouse press from the same touch.
  ev.preventDefault();
}

function onMove(ev) {
  if (ev.pointerId !== owner) return;
  push(MOVE, toCanvas(ev.clientX, ev.clientY));
}

function onUp(ev) {
  if (ev.pointerId !== owner) return;
  owner = null;
  push(UP, toCanvas(ev.clientX, ev.clientY));
}

// The browser took the pointer away (a system gesture, a call): the press ends where it was.
function onCancel(ev) {
  if (ev.pointerId === owner) release();
}

// The keys the game answers to, numbered as the engine's KeyEvent::Key: what a switch
// interface sends (Space, Enter) and what keyboard play moves with.
var KEYS = {
  ' ': 0,
  Enter: 1,
  Tab: 2,
  Escape: 3,
  Esc: 3,
  ArrowLeft: 4,
  ArrowRight: 5,
  ArrowUp: 6,
  ArrowDown: 7,
  Left: 4,
  Right: 5,
  Up: 6,
  Down: 7,
};
var keys = []; // (key, down, shift) triples, oldest first

function onKey(ev) {
  var key = KEYS[ev.key];
  if (key === undefined || ev.ctrlKey || ev.altKey || ev.metaKey) return;
  // A field or a button of the page's own (a form over the game) keeps its keys.
  var t = ev.target;
  if (
    t &&
    t !== document.body &&
    t !== element &&
    (/^(INPUT|TEXTAREA|SELECT|BUTTON|A)$/.test(t.tagName) || t.isContentEditable)
  )
    return;
  // Space would scroll and Tab would leave the game for the address bar.
  ev.preventDefault();
  if (ev.repeat) return;
  keys.push(key, ev.type === 'keydown' ? 1 : 0, ev.shiftKey ? 1 : 0);
}

function prevent(ev) {
  ev.preventDefault();
}

function attach() {
  if (element) return true;
  element = jmCanvas.element();
  if (!element) return false;
  element.addEventListener('pointerdown', onDown);
  element.addEventListener('pointermove', onMove);
  element.addEventListener('pointerup', onUp);
  element.addEventListener('pointercancel', onCancel);
  element.addEventListener('lostpointercapture', onCancel);
  window.addEventListener('blur', release);
  window.addEventListener('keydown', onKey);
  window.addEventListener('keyup', onKey);
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) release();
  });
  // Long-press menus, text selection, dragging the picture out, double-tap and pinch zoom,
  // scrolling and pull-to-refresh: none of it may happen while a child plays.
  document.addEventListener('contextmenu', prevent);
  document.addEventListener('selectstart', prevent);
  document.addEventListener('dragstart', prevent);
  document.addEventListener('dblclick', prevent);
  document.addEventListener('gesturestart', prevent);
  document.addEventListener('touchmove', prevent, { passive: false });
  document.addEventListener(
    'touchstart',
    function (ev) {
      if (ev.touches.length > 1) ev.preventDefault();
    },
    { passive: false },
  );
  return true;
}

if (!attach()) document.addEventListener('DOMContentLoaded', attach);

window.jmInput = {
  // Events waiting for the game.
  pending: function () {
    return queue.length / 3;
  },
  // Copies up to `max` events into heap[start...] as (type, x, y); returns how many.
  take: function (heap, start, max) {
    var n = Math.min(max, queue.length / 3);
    for (var i = 0; i < n * 3; ++i) heap[start + i] = queue[i];
    queue.splice(0, n * 3);
    return n;
  },
  keysPending: function () {
    return keys.length / 3;
  },
  // Copies up to `max` keys into heap[start...] as (key, down, shift); returns how many.
  takeKeys: function (heap, start, max) {
    var n = Math.min(max, keys.length / 3);
    for (var i = 0; i < n * 3; ++i) heap[start + i] = keys[i];
    keys.splice(0, n * 3);
    return n;
  },
  toCanvas: toCanvas,
  held: function () {
    return owner !== null;
  },
};
