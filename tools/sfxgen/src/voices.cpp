#include "voices.h"

#include <algorithm>
#include <cmath>

#include "dsp.h"

namespace sfx {
namespace {

// Modes above this are left out: they would alias, and small ears do not need them.
constexpr double kTopHz = 16000.0;

// The index of the first frame at or after `seconds`.
std::size_t firstFrame(double seconds) {
    return frameAt(seconds);
}

}  // namespace

void addModal(Buffer& out, double start, double hz, double amp, double pan,
              std::initializer_list<Partial> partials, double attack) {
    const std::size_t begin = firstFrame(start);
    for (const Partial& p : partials) {
        const double f = hz * p.ratio;
        if (f >= kTopHz || p.amp <= 0) continue;
        // Ring until the mode is 100 dB down.
        const double length = attack + p.decay * std::log(1e5);
        const std::size_t n = frameAt(length);
        SineOsc osc(f);
        // The decay runs as a running product: exp per sample would dominate the cost.
        const std::size_t rise = frameAt(attack);
        const double fall = std::exp(-1.0 / (p.decay * kRate));
        double env = amp * p.amp;
        for (std::size_t i = 0; i < n && begin + i < out.frames(); ++i) {
            double shape = 1.0;
            if (i < rise)
                shape = softRise(static_cast<double>(i) / kRate, attack);
            else
                env *= fall;
            out.add(begin + i, env * shape * osc.next(), pan);
        }
    }
}

void addMarimba(Buffer& out, double start, double hz, double amp, double pan) {
    // Low bars ring longer than high ones.
    const double scale = std::pow(440.0 / hz, 0.35);
    addModal(out, start, hz, amp, pan,
             {{1.0, 1.0, 0.45 * scale}, {3.93, 0.22, 0.09 * scale}, {9.2, 0.05, 0.025 * scale}},
             0.004);
}

void addMusicBox(Buffer& out, double start, double hz, double amp, double pan) {
    const double scale = std::pow(880.0 / hz, 0.3);
    addModal(out, start, hz, amp, pan,
             {{1.0, 1.0, 0.9 * scale},
              {2.0, 0.12, 0.35 * scale},
              {5.97, 0.08, 0.09 * scale},
              {12.1, 0.02, 0.03 * scale}},
             0.003);
}

void addGlock(Buffer& out, double start, double hz, double amp, double pan) {
    const double scale = std::pow(1000.0 / hz, 0.3);
    addModal(out, start, hz, amp, pan,
             {{1.0, 1.0, 0.7 * scale},
              {2.76, 0.28, 0.22 * scale},
              {5.40, 0.10, 0.09 * scale},
              {8.93, 0.04, 0.04 * scale}},
             0.002);
}

void addGlassPing(Buffer& out, double start, double hz, double amp, double pan) {
    addModal(out, start, hz, amp, pan,
             {{1.0, 1.0, 0.28}, {2.32, 0.35, 0.12}, {4.25, 0.12, 0.05}, {6.63, 0.04, 0.025}},
             0.0015);
}

void addPad(Buffer& out, Rng& rng, double start, double length, double hz, double amp, double pan) {
    const std::size_t begin = firstFrame(start);
    const std::size_t n = frameAt(length);
    // Two copies a few cents apart give the slow beating that makes a pad feel alive.
    const double detune[2] = {std::pow(2.0, -4.0 / 1200.0), std::pow(2.0, 5.0 / 1200.0)};
    for (double d : detune) {
        for (int h = 1; h <= 10; ++h) {
            const double f = hz * d * h;
            if (f > 3500.0) break;
            const double level = amp * 0.5 / std::pow(h, 1.8);
            SineOsc osc(f, rng.uniform() * kTwoPi);
            for (std::size_t i = 0; i < n && begin + i < out.frames(); ++i) {
                const double t = static_cast<double>(i) / kRate;
                const double env =
                    swell(t, std::min(0.35, length / 3), std::min(0.6, length / 2), length);
                out.add(begin + i, level * env * osc.next(), pan);
            }
        }
    }
}

void addBass(Buffer& out, double start, double length, double hz, double amp) {
    const std::size_t begin = firstFrame(start);
    const std::size_t n = frameAt(length);
    const double levels[] = {1.0, 0.45, 0.18, 0.07};
    for (int h = 1; h <= 4; ++h) {
        SineOsc osc(hz * h);
        // Upper harmonics fade sooner, like a plucked string losing its edge.
        const double decay = 1.1 / h;
        for (std::size_t i = 0; i < n && begin + i < out.frames(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double env =
                strike(t, 0.012, decay) * softRise(length - t, std::min(0.08, length / 2));
            out.add(begin + i, amp * levels[h - 1] * env * osc.next());
        }
    }
}

void addBubble(Buffer& out, double start, double length, double hz0, double hz1, double amp,
               double pan) {
    const std::size_t begin = firstFrame(start);
    const std::size_t n = frameAt(length);
    double phase = 0;
    for (std::size_t i = 0; i < n && begin + i < out.frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double k = t / length;
        const double f = hz0 * std::pow(hz1 / hz0, k);
        phase += kTwoPi * f / kRate;
        const double env = softRise(t, 0.003) * std::pow(1.0 - k, 2.0);
        out.add(begin + i, amp * env * std::sin(phase), pan);
    }
}

void addNoiseBurst(Buffer& out, Rng& rng, double start, double length, double centreHz, double q,
                   double amp, double pan) {
    const std::size_t begin = firstFrame(start);
    const std::size_t n = frameAt(length);
    // A band-pass alone falls off only gently above its centre and leaves a thin hiss up to the
    // top of the range, which small speakers make harsh; a low-pass an octave or so above the
    // centre keeps the colour of the noise and takes the hiss away.
    const double topHz = std::min(2.5 * centreHz, 11000.0);
    Svf filter, top;
    for (std::size_t i = 0; i < n && begin + i < out.frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = softRise(t, std::min(0.004, length / 4)) * std::pow(1.0 - t / length, 3);
        out.add(begin + i, amp * env * top.low(filter.band(rng.noise(), centreHz, q), topHz), pan);
    }
}

void addVowel(Buffer& out, double start, double length, double hz0, double hz1, double amp,
              Formants formants, double pan) {
    const std::size_t begin = firstFrame(start);
    const std::size_t n = frameAt(length);
    Svf f1, f2, f3;
    double phase = 0;
    for (std::size_t i = 0; i < n && begin + i < out.frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double k = t / length;
        // A gentle glide with a little vibrato that grows in, as a voice does.
        const double vibrato = 1.0 + 0.012 * softRise(t, 0.25) * std::sin(kTwoPi * 5.5 * t);
        const double f = hz0 * std::pow(hz1 / hz0, k) * vibrato;
        phase += kTwoPi * f / kRate;
        // A band-limited buzz: harmonics falling off like a soft voice, none above 5 kHz.
        double buzz = 0;
        for (int h = 1; h * f < 5000.0; ++h) buzz += std::sin(h * phase) / (h * std::sqrt(h));
        const double voiced = 1.0 * f1.band(buzz, formants.f1, 6) +
                              0.6 * f2.band(buzz, formants.f2, 8) +
                              0.25 * f3.band(buzz, formants.f3, 10);
        const double env = swell(t, 0.08, 0.3, length);
        out.add(begin + i, amp * env * voiced, pan);
    }
}

}  // namespace sfx
