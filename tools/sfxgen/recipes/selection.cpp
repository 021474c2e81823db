// The selection scene: a piece of fruit landing in the big bowl. It plays up to three times in
// a row within a few seconds, so it stays short and soft and leaves room for the reward sound
// that follows the last piece.
#include "dsp.h"
#include "registry.h"
#include "rng.h"
#include "voices.h"

using namespace sfx;

SFX_SOUND(selection_bowl, {.seconds = 0.7,
                           .channels = 2,
                           .about = "fruit lands in the bowl: plonk, bowl ring, twinkle"}) {
    // The fruit's weight: a round, muffled knock, as a soft body meets glazed clay.
    addModal(out, 0.0, 180.0, 0.8, 0, {{1.0, 1.0, 0.05}, {1.9, 0.3, 0.02}}, 0.004);
    Rng rng("selection_bowl");
    addNoiseBurst(out, rng, 0.0, 0.025, 900.0, 1.2, 0.12);
    // The bowl answering: a few inharmonic rim modes, quiet and quickly damped so they read as
    // "a bowl" rather than as a bell.
    addModal(out, 0.004, 740.0, 0.32, 0.1,
             {{1.0, 1.0, 0.22}, {2.32, 0.45, 0.12}, {4.1, 0.18, 0.06}}, 0.002);
    // A small twinkle on the game's home key to say "well done".
    addGlock(out, 0.07, noteHz(88), 0.22, 0.35);
    addRoom(out, 0.25, 0.5, 0.45);
    fadeTail(out, 0.2);
}
