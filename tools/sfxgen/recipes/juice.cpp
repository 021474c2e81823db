// The juice scene: three blenders (each with its own motor), and everything that goes into
// the jug and out of it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "dsp.h"
#include "registry.h"
#include "rng.h"
#include "voices.h"

using namespace sfx;

namespace {

// A blender's hum loops every 2 s, so every periodic part of it runs a whole number of times
// in 2 s (a multiple of 0.5 Hz) and the noise is a 2 s cycle filtered around the loop.
constexpr double kMotorLoop = 2.0;

struct Motor {
    double hz;           // motor fundamental, a multiple of 0.5
    int harmonics;       // how buzzy
    double wobbleHz;     // slow speed wander under load, a multiple of 0.5
    double wobbleDepth;  // in Hz
    double pulseHz;      // 0 or a multiple of 0.5: chug of the blades through the fruit
    double churnHz;      // centre of the whooshing liquid
    double churnLevel;
    double softenHz;  // top of the whole sound
};

void addMotor(Buffer& out, const Motor& m, const char* seed) {
    const std::size_t n = frameAt(kMotorLoop);
    Rng rng(seed);
    std::vector<double> noise(n);
    for (double& v : noise) v = rng.noise();
    Svf churn, churnLow, soften;
    OnePoleLow smooth(40.0);
    const auto loop = renderLoop(n, [&](std::size_t i) {
        const double t = static_cast<double>(i) / kRate;
        // Phase of a tone whose frequency wanders sinusoidally: still periodic in the loop.
        const double phase =
            kTwoPi * m.hz * t - (m.wobbleDepth / m.wobbleHz) * std::cos(kTwoPi * m.wobbleHz * t);
        double hum = 0;
        for (int h = 1; h <= m.harmonics; ++h)
            hum += std::sin(h * phase) / (h * (h > 2 ? 1.4 : 1.0));
        const double wander = 0.5 + 0.5 * std::sin(kTwoPi * 1.5 * t + 0.7);
        const double liquid = churn.band(noise[i], m.churnHz * (0.85 + 0.3 * wander), 1.1) +
                              0.5 * churnLow.low(noise[i], 300.0);
        const double pulse = m.pulseHz > 0 ? 0.72 + 0.28 * std::sin(kTwoPi * m.pulseHz * t) : 1.0;
        const double level = smooth(pulse);
        return soften.low(level * (0.55 * hum + m.churnLevel * liquid), m.softenHz);
    });
    for (std::size_t i = 0; i < n; ++i) out.add(i, loop[i]);
}

}  // namespace

SFX_SOUND(blender1,
          {.seconds = kMotorLoop, .loop = true, .about = "blender motor: low smooth hum"}) {
    addMotor(out, {95.0, 6, 1.5, 1.5, 0.0, 700.0, 0.9, 1400.0}, "blender1");
}

SFX_SOUND(blender2, {.seconds = kMotorLoop, .loop = true, .about = "blender motor: bright whirr"}) {
    addMotor(out, {147.5, 10, 3.0, 2.5, 0.0, 1600.0, 0.7, 2800.0}, "blender2");
}

SFX_SOUND(blender3,
          {.seconds = kMotorLoop, .loop = true, .about = "blender motor: chugging pulse"}) {
    addMotor(out, {112.0, 8, 2.0, 3.0, 2.5, 1000.0, 1.0, 2000.0}, "blender3");
}

namespace {

// A stream of liquid whose resonance climbs as the glass fills (the sound a child knows from
// filling a bottle), with small bubbles breaking in it.
void addPouring(Buffer& out, const char* seed, int bubbles) {
    Rng rng(seed);
    Svf stream, body, soften;
    const double length = out.seconds();
    for (std::size_t i = 0; i < out.frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double fill = t / length;
        const double env = swell(t, 0.12, 0.3, length);
        const double x = rng.noise();
        const double centre = 450.0 + 900.0 * fill * fill;
        // The low-pass takes the hiss off the resonance's skirts: liquid, not static.
        const double liquid = 0.6 * stream.band(x, centre, 5.0) + 0.25 * body.low(x, 500.0);
        out.add(i, env * soften.low(liquid, 3000.0));
    }
    for (int b = 0; b < bubbles; ++b) {
        const double t = rng.range(0.05, length - 0.3);
        const double hz = rng.range(500.0, 1100.0) * (1.0 + 0.6 * t / length);
        addBubble(out, t, rng.range(0.025, 0.06), hz, hz * rng.range(1.3, 1.8),
                  rng.range(0.1, 0.25));
    }
}

}  // namespace

SFX_SOUND(pour, {.seconds = 1.6, .about = "juice pouring into a glass"}) {
    addPouring(out, "pour", 38);
}

// As long as the glass takes to fill from the jug, rising with it.
SFX_SOUND(glass_pour,
          {.seconds = 3.9, .about = "juice pouring from the jug while the glass fills"}) {
    addPouring(out, "glass_pour", 80);
}

SFX_SOUND(ice, {.seconds = 0.7, .channels = 2, .about = "ice cubes clinking into the jug"}) {
    // Three cubes tumbling in: bright little clinks, each softer, with a tiny tick of
    // contact, and a low plunk as they settle.
    Rng rng("ice");
    const double times[] = {0.0, 0.085, 0.2};
    for (int k = 0; k < 3; ++k) {
        const double amp = 0.8 - 0.22 * k;
        const double pan = -0.4 + 0.4 * k;
        addGlassPing(out, times[k], rng.range(2100.0, 3100.0), amp, pan);
        addNoiseBurst(out, rng, times[k], 0.012, 4500.0, 1.5, amp * 0.3, pan);
    }
    addBubble(out, 0.24, 0.08, 260.0, 520.0, 0.35);
    addRoom(out, 0.2, 0.4, 0.5);
}

SFX_SOUND(sugar, {.seconds = 0.9, .about = "sugar sprinkling into the jug"}) {
    // Hundreds of tiny grains: soft high ticks whose density swells and thins, over a quiet
    // sandy hush.
    Rng rng("sugar");
    const double length = out.seconds();
    for (int g = 0; g < 420; ++g) {
        // More grains in the middle of the pour than at its ends.
        const double u = (rng.uniform() + rng.uniform() + rng.uniform()) / 3.0;
        const double t = 0.02 + u * (length - 0.2);
        addNoiseBurst(out, rng, t, rng.range(0.002, 0.006), rng.range(3000.0, 6500.0), 2.0,
                      rng.range(0.1, 0.35));
    }
    Svf hush;
    for (std::size_t i = 0; i < out.frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out.add(i, 0.05 * swell(t, 0.2, 0.35, length) * hush.band(rng.noise(), 4000.0, 0.8));
    }
    // Hundreds of ticks add up to a bright spray; rounded off above 8 kHz it stays sandy
    // instead of hissing.
    for (int c = 0; c < out.channels(); ++c) {
        Svf soften;
        for (float& v : out.channel(c)) v = static_cast<float>(soften.low(v, 8000.0));
    }
}

SFX_SOUND(milk, {.seconds = 1.3, .about = "milk glugging out of the bottle"}) {
    // Glug, glug, glug, glug: each a big low bubble rising in pitch as air enters the bottle,
    // over the soft pour of the milk.
    Rng rng("milk");
    const double starts[] = {0.02, 0.27, 0.51, 0.78};
    for (int k = 0; k < 4; ++k) {
        const double hz = 150.0 + 25.0 * k + rng.range(-8.0, 8.0);
        addBubble(out, starts[k], 0.16, hz, hz * 2.1, 0.9 - 0.1 * k);
        addBubble(out, starts[k] + 0.03, 0.09, hz * 1.5, hz * 2.6, 0.25);
    }
    Svf stream, soften;
    const double length = out.seconds();
    for (std::size_t i = 0; i < out.frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double pour = soften.low(stream.band(rng.noise(), 800.0, 2.0), 2200.0);
        out.add(i, 0.12 * swell(t, 0.1, 0.35, length) * pour);
    }
}

SFX_SOUND(glass, {.seconds = 0.8, .channels = 2, .about = "glass clink"}) {
    // Two light touches of glass on glass, a few milliseconds apart, as a glass is set down.
    addGlassPing(out, 0.0, 1850.0, 0.8, -0.15);
    addGlassPing(out, 0.004, 2480.0, 0.45, 0.15);
    addGlassPing(out, 0.09, 1850.0, 0.2, -0.1);
    addRoom(out, 0.25, 0.5, 0.5);
    fadeTail(out, 0.2);
}
