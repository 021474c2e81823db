// The topping scene: drinking the juice through the straw, and the happy end.
#include <cmath>
#include <vector>

#include "dsp.h"
#include "registry.h"
#include "rng.h"
#include "voices.h"

using namespace sfx;

namespace {

constexpr double kSlurpLoop = 1.5;

}  // namespace

SFX_SOUND(drink, {.seconds = kSlurpLoop,
                  .loop = true,
                  .tail = 0.2,
                  .about = "drinking through a straw, loops while the glass is held"}) {
    // Two sips per loop: air and juice rushing up a narrow straw (noise through a resonance
    // that wavers), with little gurgles. Everything periodic repeats exactly every loop.
    const std::size_t n = frameAt(kSlurpLoop);
    Rng rng("drink");
    std::vector<double> noise(n);
    for (double& v : noise) v = rng.noise();
    Svf straw, air, soften;
    const auto loop = renderLoop(n, [&](std::size_t i) {
        const double t = static_cast<double>(i) / kRate;
        const double sip = 0.35 + 0.65 * std::pow(0.5 - 0.5 * std::cos(kTwoPi * t / 0.75), 1.5);
        const double centre = 900.0 + 250.0 * std::sin(kTwoPi * t / 0.75 * 3.0) +
                              120.0 * std::sin(kTwoPi * t / 0.75 * 7.0);
        const double rush =
            straw.band(noise[i], centre, 7.0) + 0.15 * air.band(noise[i], 3200.0, 1.0);
        return sip * soften.low(rush, 4500.0);
    });
    for (std::size_t i = 0; i < n; ++i) out.add(i, loop[i]);
    // Gurgles may ring past the end; the finishing step folds them onto the start.
    for (int g = 0; g < 7; ++g) {
        const double t = rng.range(0.0, kSlurpLoop);
        const double hz = rng.range(350.0, 650.0);
        addBubble(out, t, rng.range(0.03, 0.06), hz, hz * 1.7, rng.range(0.15, 0.3));
    }
}

SFX_SOUND(love, {.seconds = 1.6, .channels = 2, .about = "warm 'aww' chime"}) {
    // A soft sung "aww" sliding down, inside a warm F major chord, with a falling third on a
    // music box and a little twinkle at the end: the sound of something lovely.
    Rng rng("love");
    addVowel(out, 0.02, 0.95, 560.0, 430.0, 0.15, {620.0, 950.0, 2500.0});
    for (int midi : {65, 69, 72}) addPad(out, rng, 0.0, 1.3, noteHz(midi), 0.3, 0);
    addMusicBox(out, 0.05, noteHz(88), 0.45, -0.3);
    addMusicBox(out, 0.35, noteHz(84), 0.45, 0.3);
    addGlock(out, 0.75, noteHz(96), 0.2, 0.5);
    addGlock(out, 0.85, noteHz(100), 0.15, -0.5);
    addRoom(out, 0.4, 0.7, 0.4);
    fadeTail(out, 0.3);
}

SFX_SOUND(youdidit, {.seconds = 2.0, .channels = 2, .about = "big cheer when the drink is done"}) {
    // Up two octaves of C major and a bright chord with bells, a bigger "hooray" than success.
    Rng rng("youdidit");
    const int run[] = {60, 64, 67, 72, 76, 79, 84};
    for (int i = 0; i < 7; ++i) {
        const double t = 0.07 * i;
        addMarimba(out, t, noteHz(run[i]), 0.7, -0.6 + 0.2 * i);
        if (i >= 3) addGlock(out, t + 0.004, noteHz(run[i] + 12), 0.25, 0.6 - 0.2 * i);
    }
    for (int midi : {60, 64, 67, 72, 76}) addPad(out, rng, 0.45, 1.5, noteHz(midi), 0.2, 0);
    addBass(out, 0.45, 1.2, noteHz(48), 0.4);
    for (int k = 0; k < 8; ++k)
        addGlock(out, 0.55 + 0.09 * k, noteHz(96 + (k % 2 ? 7 : 4) + 12 * (k % 3 == 0)), 0.15,
                 rng.range(-0.8, 0.8));
    addRoom(out, 0.4, 0.75, 0.35);
    fadeTail(out, 0.5);
}

// The decorations: a biscuit crunching onto the rim, an ice-cream scoop landing, a straw
// dropping into the glass.

SFX_SOUND(crunch, {.seconds = 0.45, .about = "biscuit set on the glass: a light crunch"}) {
    // Three little bites of crumbly noise, each a touch lower, over a soft wooden knock so
    // the biscuit seems to land.
    Rng rng("crunch");
    for (int bite = 0; bite < 3; ++bite) {
        const double t = 0.05 * bite;
        for (int grain = 0; grain < 9; ++grain)
            addNoiseBurst(out, rng, t + rng.range(0.0, 0.035), rng.range(0.006, 0.016),
                          rng.range(1800.0, 3400.0) - 300.0 * bite, 2.2, 0.35 - 0.06 * bite);
    }
    addModal(out, 0.0, 420.0, 0.5, 0, {{1.0, 1.0, 0.04}, {2.4, 0.2, 0.015}}, 0.003);
    fadeTail(out, 0.15);
}

SFX_SOUND(scoop,
          {.seconds = 0.6, .channels = 2, .about = "ice-cream scoop lands: soft plop and a bell"}) {
    // A round, wet plop (a slow bubble falling in pitch) and a small bell to say "yum".
    addBubble(out, 0.0, 0.16, 520.0, 180.0, 0.9);
    addModal(out, 0.0, 160.0, 0.5, 0, {{1.0, 1.0, 0.05}}, 0.006);
    addGlock(out, 0.12, noteHz(88), 0.35, 0.3);
    addMusicBox(out, 0.12, noteHz(76), 0.3, -0.2);
    addRoom(out, 0.25, 0.5, 0.4);
    fadeTail(out, 0.2);
}

SFX_SOUND(straw, {.seconds = 0.55,
                  .channels = 2,
                  .about = "straw dropped into the glass: clink and boing"}) {
    // A glass clink as the straw touches the rim, then a springy upward boing.
    addGlassPing(out, 0.0, 2600.0, 0.6, 0.2);
    addGlassPing(out, 0.05, 3400.0, 0.3, -0.1);
    addBubble(out, 0.06, 0.22, 240.0, 620.0, 0.6);
    addRoom(out, 0.25, 0.45, 0.4);
    fadeTail(out, 0.15);
}
