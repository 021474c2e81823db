#pragma once
// Building blocks shared by the recipes: envelopes, filters, a room and an echo.
#include <algorithm>
#include <cmath>
#include <vector>

#include "buffer.h"

namespace sfx {

// A raised-cosine rise from 0 to 1 over `seconds`: the soft start every voice uses, so that
// no sound begins with a click.
inline double softRise(double t, double seconds) {
    if (t <= 0) return 0;
    if (t >= seconds) return 1;
    return 0.5 - 0.5 * std::cos(kPi * t / seconds);
}

// Soft rise, then an exponential fall with the given time constant.
inline double strike(double t, double attack, double decay) {
    if (t < 0) return 0;
    return softRise(t, attack) * std::exp(-std::max(0.0, t - attack) / decay);
}

// A swell: soft rise over `up`, held, soft fall over `down`, ending at `length`.
inline double swell(double t, double up, double down, double length) {
    if (t <= 0 || t >= length) return 0;
    return softRise(t, up) * softRise(length - t, down);
}

// Fades the last `seconds` of a buffer out along a raised cosine, for a one-shot whose voices
// would otherwise still be ringing when it ends.
inline void fadeTail(Buffer& b, double seconds) {
    const std::size_t n = std::min(b.frames(), frameAt(seconds));
    const std::size_t from = b.frames() - n;
    for (int c = 0; c < b.channels(); ++c)
        for (std::size_t i = 0; i < n; ++i)
            b.at(c, from + i) *=
                static_cast<float>(softRise(static_cast<double>(n - i) / kRate, seconds));
}

// A sine by rotating a phasor: one multiply-add per sample instead of a call to sin, which
// matters for a minute of music with hundreds of ringing partials.
class SineOsc {
  public:
    SineOsc(double hz, double phase = 0.0)
        : c_(std::cos(phase)),
          s_(std::sin(phase)),
          cw_(std::cos(kTwoPi * hz / kRate)),
          sw_(std::sin(kTwoPi * hz / kRate)) {}
    double next() {
        const double out = s_;
        const double c = c_ * cw_ - s_ * sw_;
        s_ = s_ * cw_ + c_ * sw_;
        c_ = c;
        // Pull the phasor back onto the unit circle now and then; rounding would drift it.
        if (++count_ == 4096) {
            count_ = 0;
            const double r = 1.0 / std::sqrt(c_ * c_ + s_ * s_);
            c_ *= r;
            s_ *= r;
        }
        return out;
    }

  private:
    double c_, s_, cw_, sw_;
    int count_ = 0;
};

inline double noteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Zero-delay-feedback state-variable filter: stays well-behaved while its cutoff sweeps,
// which the whooshes and slurps rely on.
class Svf {
  public:
    struct Out {
        double low, band, high;
    };
    Out process(double x, double cutoffHz, double q) {
        cutoffHz = std::clamp(cutoffHz, 10.0, 0.45 * kRate);
        const double g = std::tan(kPi * cutoffHz / kRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - s2_;
        const double v1 = a1 * s1_ + a2 * v3;
        const double v2 = s2_ + a2 * s1_ + a3 * v3;
        s1_ = 2.0 * v1 - s1_;
        s2_ = 2.0 * v2 - s2_;
        return {v2, v1, x - k * v1 - v2};
    }
    double low(double x, double hz, double q = 0.7071) { return process(x, hz, q).low; }
    double band(double x, double hz, double q) { return process(x, hz, q).band; }
    double high(double x, double hz, double q = 0.7071) { return process(x, hz, q).high; }

  private:
    double s1_ = 0, s2_ = 0;
};

class OnePoleLow {
  public:
    explicit OnePoleLow(double hz) { set(hz); }
    void set(double hz) { a_ = 1.0 - std::exp(-kTwoPi * hz / kRate); }
    double operator()(double x) { return y_ += a_ * (x - y_); }

  private:
    double a_ = 1, y_ = 0;
};

// Runs `filter` over a loop twice around, keeping the second pass, so that its state at the
// end matches its state at the start and the loop has no seam.
template <class Filter>
void filterCircular(std::vector<float>& x, Filter filter) {
    for (float v : x) filter(static_cast<double>(v));
    for (float& v : x) v = static_cast<float>(filter(static_cast<double>(v)));
}

// Renders one cycle of a loop from a stateful `step(i)` (filters, smoothing) whose inputs
// repeat every n frames: the cycle is run twice and the second kept, so the state it starts
// with is the state it ends with.
template <class Step>
std::vector<double> renderLoop(std::size_t n, Step step) {
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i) step(i);
    for (std::size_t i = 0; i < n; ++i) out[i] = step(i);
    return out;
}

// A small stereo room (parallel damped combs into series all-passes) for a soft, cosy space.
class Room {
  public:
    Room(double size = 0.7, double damping = 0.4);
    // Returns the wet signal for one input frame.
    void process(double in, double& left, double& right);

  private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        double store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t pos = 0;
    };
    double comb(Comb& c, double x);
    static double allPass(AllPass& a, double x);
    std::vector<Comb> combsL_, combsR_;
    std::vector<AllPass> passL_, passR_;
    double feedback_, damp_;
};

// Adds the room's answer to `mix` times the dry signal of `buffer` (mono input is the
// channels' mean; stereo buffers get a stereo room, mono ones the left side).
void addRoom(Buffer& buffer, double mix, double size = 0.7, double damping = 0.4);

// A feedback echo with darkening repeats.
void addEcho(Buffer& buffer, double delaySeconds, double feedback, double mix,
             double darkenHz = 3000.0);

}  // namespace sfx
