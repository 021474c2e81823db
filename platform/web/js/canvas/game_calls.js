// The calls this side makes into the game's code.

// Whether the game's code is running and can be called. Its functions are on Module from
// the moment its script runs, but calling one before its code has arrived throws (a phone
// turned while the code downloads); the first frame is planned for the screen as it is then.
export function gameRunning() {
  return typeof Module !== 'undefined' && Module.calledRun === true;
}

// The wasm side plans the frame again for the canvas as it is now.
export function askRedraw() {
  if (gameRunning()) Module._jm_canvas_redraw();
}

// A font arrived (or never will): the game measures its texts again.
export function fontsChanged() {
  if (gameRunning()) Module._jm_canvas_fonts_changed();
}

// A raster's picture cannot be read: the game plans the frame again without it.
export function rasterMissing(id) {
  if (gameRunning()) Module._jm_canvas_raster_missing(id);
}
