// Whether the game has been on the canvas yet: before its first frame no frame is there to
// keep smooth, so pictures are read in larger pieces and the bundle only as far as needed.

export let drawn = false;

export function markDrawn() {
  drawn = true;
}
