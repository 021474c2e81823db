// What every part of the drawing side takes from the page: its one game canvas, a fresh canvas
// of its own, and a warning said once however often its cause comes back.

const warned = new Set();

export function warnOnce(key, line) {
  if (warned.has(key)) return;
  warned.add(key);
  console.warn('juicemaker: ' + line);
}

export function element() {
  return document.getElementById('jm-canvas');
}

export function makeCanvas(w, h) {
  const c = document.createElement('canvas');
  c.width = w;
  c.height = h;
  return c;
}

// Firefox lays some pictures out and sizes large fonts otherwise than the other engines.
export const GECKO = /\bGecko\/\d/.test(navigator.userAgent);
