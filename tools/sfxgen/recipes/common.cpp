// Sounds shared by every scene: taps, pops, sparkles and the little rewards. Everything here
// starts softly and stays in the warm middle of the spectrum: these play under a child's
// finger dozens of times in a session and must never startle or tire.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "dsp.h"
#include "registry.h"
#include "rng.h"
#include "voices.h"

using namespace sfx;

namespace {

// The game's home key is C major; chimes use its pentatonic notes, which never clash.
constexpr int kPentatonic[] = {0, 2, 4, 7, 9};

int pentatonicNote(int octaveBase, int step) {
    const int octave = step / 5;
    return octaveBase + 12 * octave + kPentatonic[step % 5];
}

}  // namespace

SFX_SOUND(tap, {.seconds = 0.25, .about = "soft button tap"}) {
    // A small wooden knock: a round low body with a brief brighter touch, over in 80 ms.
    addModal(out, 0.0, 620.0, 1.0, 0, {{1.0, 1.0, 0.035}, {2.3, 0.22, 0.014}, {4.1, 0.05, 0.007}},
             0.002);
    addModal(out, 0.0, 310.0, 0.55, 0, {{1.0, 1.0, 0.03}}, 0.003);
}

SFX_SOUND(pop, {.seconds = 0.35, .about = "bubbly pop when an item lands"}) {
    // A bubble's pitch rises as it bursts; a second, smaller one follows, over a soft thump
    // that gives the landing some weight.
    addBubble(out, 0.000, 0.090, 320.0, 1150.0, 1.0);
    addBubble(out, 0.045, 0.070, 560.0, 1500.0, 0.45);
    addModal(out, 0.0, 150.0, 0.6, 0, {{1.0, 1.0, 0.03}, {2.1, 0.2, 0.012}}, 0.004);
    Rng rng("pop");
    addNoiseBurst(out, rng, 0.0, 0.02, 2400.0, 1.5, 0.08);
}

SFX_SOUND(sparkle, {.seconds = 1.4, .channels = 2, .about = "bright twinkly chime cascade"}) {
    // Little bells tumbling down the pentatonic scale, scattered across the stereo field,
    // each a touch quieter, in a shimmering room.
    Rng rng("sparkle");
    const int steps[] = {11, 9, 10, 8, 7, 8, 6, 5, 4, 5, 3, 2};
    double t = 0.0;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const double amp = 0.9 - 0.05 * static_cast<double>(i);
        const double hz = noteHz(pentatonicNote(84, steps[i]) - 12);
        addGlock(out, t, hz, amp, rng.range(-0.8, 0.8));
        t += 0.055 + rng.range(0.0, 0.03);
    }
    // A faint high shimmer under the bells.
    for (int i = 0; i < 30; ++i)
        addNoiseBurst(out, rng, rng.range(0.0, 0.7), 0.03, 7000.0, 4.0, 0.05, rng.range(-1.0, 1.0));
    addRoom(out, 0.5, 0.75, 0.3);
    fadeTail(out, 0.4);
}

SFX_SOUND(success, {.seconds = 1.2, .channels = 2, .about = "short happy ascending arpeggio"}) {
    // C E G C on a warm marimba, doubled an octave up by a music box, landing on a soft C
    // major chord with two twinkles on top.
    Rng rng("success");
    const int arpeggio[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const double t = 0.1 * i;
        const double pan = -0.45 + 0.3 * i;
        addMarimba(out, t, noteHz(arpeggio[i]), 0.8, pan);
        addMusicBox(out, t + 0.005, noteHz(arpeggio[i] + 12), 0.25, -pan);
    }
    for (int midi : {60, 64, 67, 72}) addPad(out, rng, 0.3, 0.9, noteHz(midi), 0.22, 0);
    addMarimba(out, 0.3, noteHz(60), 0.35, 0);
    addGlock(out, 0.45, noteHz(100), 0.25, 0.6);
    addGlock(out, 0.58, noteHz(103), 0.2, -0.6);
    addRoom(out, 0.35, 0.6, 0.4);
    fadeTail(out, 0.35);
}

SFX_SOUND(whoosh, {.seconds = 0.5, .channels = 2, .about = "slide-in swish"}) {
    // Air rushing past: noise through a resonance that sweeps up as the swish swells and
    // settles a little as it fades, travelling from left to right.
    Rng rng("whoosh");
    Svf body, air, soften;
    const std::size_t n = out.frames();
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double k = t / 0.5;
        const double rise = softRise(t, 0.3);
        const double env = rise * rise * std::pow(1.0 - std::max(0.0, k - 0.6) / 0.4, 2.0);
        const double centre = 350.0 + 1900.0 * std::sin(kPi * std::min(1.0, k * 0.9));
        const double x = rng.noise();
        const double swish = body.band(x, centre, 1.6) + 0.35 * air.band(x, centre * 2.1, 2.5);
        out.add(i, 0.8 * env * soften.low(swish, 5000.0), -0.7 + 1.4 * k);
    }
}

SFX_SOUND(next, {.seconds = 0.9, .channels = 2, .about = "friendly two-note chime"}) {
    // Up a fourth, G to C: a doorbell-like "ding-dong" that says "come on, next one".
    for (auto [t, midi, pan] : {std::tuple{0.0, 79, -0.25}, std::tuple{0.15, 84, 0.25}}) {
        addMusicBox(out, t, noteHz(midi), 0.8, pan);
        addGlock(out, t + 0.003, noteHz(midi), 0.3, pan);
        addMarimba(out, t, noteHz(midi - 12), 0.35, pan);
    }
    addRoom(out, 0.3, 0.6, 0.4);
    fadeTail(out, 0.3);
}

SFX_SOUND(slip_back, {.seconds = 0.6, .channels = 2, .about = "soft boing of an item going back"}) {
    // Down a fourth on a soft marimba, the second note bent a little like a spring settling:
    // "not there, back you go", never a buzzer.
    addMarimba(out, 0.0, noteHz(67), 0.7, -0.1);
    addMarimba(out, 0.11, noteHz(62), 0.55, 0.1);
    addBubble(out, 0.11, 0.16, noteHz(62) * 1.2, noteHz(62), 0.2);
    addRoom(out, 0.2, 0.5, 0.5);
    fadeTail(out, 0.2);
}
