// The main menu: pressing the big play button, and the jingle when it has slid into place.
#include "dsp.h"
#include "registry.h"
#include "rng.h"
#include "voices.h"

using namespace sfx;

SFX_SOUND(play, {.seconds = 0.45, .channels = 2, .about = "play button press, cheerful"}) {
    // A springy "bloop" up into two bright marimba notes: let's go!
    addBubble(out, 0.0, 0.11, 260.0, 720.0, 0.8);
    addMarimba(out, 0.03, noteHz(72), 0.8, -0.2);
    addMarimba(out, 0.10, noteHz(79), 0.9, 0.2);
    addMusicBox(out, 0.10, noteHz(91), 0.2, 0.2);
    addRoom(out, 0.25, 0.5, 0.4);
    fadeTail(out, 0.15);
}

SFX_SOUND(play1, {.seconds = 1.1, .channels = 2, .about = "arrival jingle of the play button"}) {
    // A quick run up G C E G with a little bell on top, as the button lands: "ta-da!"
    const int run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) {
        const double t = 0.065 * i;
        addGlock(out, t, noteHz(run[i] + 12), 0.45, -0.5 + 0.33 * i);
        addMarimba(out, t, noteHz(run[i]), 0.7, -0.5 + 0.33 * i);
    }
    addMusicBox(out, 0.26, noteHz(96), 0.35, 0.3);
    addMarimba(out, 0.26, noteHz(60), 0.4, 0);
    addMarimba(out, 0.26, noteHz(64), 0.3, 0);
    addRoom(out, 0.35, 0.65, 0.35);
    fadeTail(out, 0.35);
}
