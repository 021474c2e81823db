// The cutting scene: the knife going through a piece of fruit onto the board.
#include "dsp.h"
#include "registry.h"
#include "rng.h"
#include "voices.h"

using namespace sfx;

SFX_SOUND(chop, {.seconds = 0.35, .about = "knife chop through fruit onto a wooden board"}) {
    // A juicy slice (a short soft hiss) and, right behind it, the knife meeting the board:
    // a hollow wooden tock, kept low and round so it reads as cutting and not as a smack.
    Rng rng("chop");
    addNoiseBurst(out, rng, 0.0, 0.045, 2600.0, 0.9, 0.5);
    addNoiseBurst(out, rng, 0.005, 0.03, 4800.0, 1.4, 0.1);
    addModal(out, 0.03, 230.0, 1.0, 0, {{1.0, 1.0, 0.045}, {2.45, 0.35, 0.02}, {5.1, 0.08, 0.008}},
             0.003);
    addNoiseBurst(out, rng, 0.03, 0.02, 900.0, 1.2, 0.25);
}
