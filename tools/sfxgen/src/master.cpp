#include "master.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "dsp.h"

namespace sfx {
namespace {

// A one-pole high-pass far below hearing: takes out DC and slow drift, leaves the sound alone.
class DcBlock {
  public:
    double operator()(double x) {
        y_ = x - x1_ + kPole * y_;
        x1_ = x;
        return y_;
    }

  private:
    static constexpr double kPole = 0.9983;  // about 12 Hz at 44.1 kHz
    double x1_ = 0, y_ = 0;
};

void foldTail(Buffer& b, std::size_t length) {
    // The very end of the tail is faded, so whatever still rings there (a last breath of
    // reverb) lands on the start as nothing rather than as a step.
    const std::size_t extra = b.frames() > length ? b.frames() - length : 0;
    const std::size_t fade = std::min(extra / 2, frameAt(0.5));
    for (int c = 0; c < b.channels(); ++c) {
        auto& x = b.channel(c);
        for (std::size_t i = 0; i < fade; ++i)
            x[x.size() - 1 - i] *= static_cast<float>(
                softRise(static_cast<double>(i) / kRate, static_cast<double>(fade) / kRate));
        for (std::size_t i = length; i < x.size(); ++i) x[i % length] += x[i];
    }
    b.resize(length);
}

void scale(Buffer& b, double gain) {
    for (int c = 0; c < b.channels(); ++c)
        for (float& v : b.channel(c)) v = static_cast<float>(v * gain);
}

void removeMean(Buffer& b) {
    const Levels l = measure(b);
    for (int c = 0; c < b.channels(); ++c)
        for (float& v : b.channel(c)) v = static_cast<float>(v - l.dc[static_cast<std::size_t>(c)]);
}

// Sliding minimum over a window of `w` frames centred on each frame.
std::vector<double> slidingMin(const std::vector<double>& g, std::size_t w, bool circular) {
    const std::size_t n = g.size();
    std::vector<double> out(n);
    const std::size_t half = w / 2;
    std::deque<std::size_t> window;  // indices into an extended sequence, values increasing
    auto value = [&](std::size_t k) {
        // k counts from -half, shifted by `half` to stay unsigned.
        if (k < half) return circular ? g[(k + n - half) % n] : 1.0;
        if (k - half >= n) return circular ? g[(k - half) % n] : 1.0;
        return g[k - half];
    };
    for (std::size_t k = 0; k < n + 2 * half; ++k) {
        const double v = value(k);
        while (!window.empty() && value(window.back()) >= v) window.pop_back();
        window.push_back(k);
        if (k >= 2 * half) {
            const std::size_t i = k - 2 * half;  // the frame centred in [k - 2 half, k]
            while (window.front() < i) window.pop_front();
            out[i] = value(window.front());
        }
    }
    return out;
}

}  // namespace

Levels measure(const Buffer& b) {
    Levels l;
    double sumSq = 0;
    for (int c = 0; c < b.channels(); ++c) {
        double sum = 0;
        for (float v : b.channel(c)) {
            l.peak = std::max(l.peak, static_cast<double>(std::fabs(v)));
            sum += v;
            sumSq += static_cast<double>(v) * v;
        }
        l.dc.push_back(b.frames() ? sum / static_cast<double>(b.frames()) : 0.0);
    }
    const double count = static_cast<double>(b.frames()) * b.channels();
    l.rms = count > 0 ? std::sqrt(sumSq / count) : 0.0;
    return l;
}

void limit(Buffer& b, double ceiling, bool circular) {
    const std::size_t n = b.frames();
    if (n == 0) return;
    std::vector<double> need(n, 1.0);
    for (int c = 0; c < b.channels(); ++c) {
        const auto& x = b.channel(c);
        for (std::size_t i = 0; i < n; ++i) {
            const double a = std::fabs(x[i]);
            if (a > ceiling) need[i] = std::min(need[i], ceiling / a);
        }
    }
    // Look 4 ms around each frame, then average over 4 ms: the average of minima over a wider
    // window can never exceed the need at the centre, so no peak gets through, and the gain
    // moves smoothly enough not to crackle.
    const std::size_t w = frameAt(0.004);
    const std::vector<double> held = slidingMin(need, 2 * w + 1, circular);
    std::vector<double> smooth(n);
    double sum = 0;
    const std::size_t half = w / 2;
    auto at = [&](std::size_t k) {  // k shifted by `half`
        if (k < half) return circular ? held[(k + n - half) % n] : 1.0;
        if (k - half >= n) return circular ? held[(k - half) % n] : 1.0;
        return held[k - half];
    };
    const std::size_t span = 2 * half + 1;
    for (std::size_t k = 0; k < span; ++k) sum += at(k);
    for (std::size_t i = 0; i < n; ++i) {
        smooth[i] = sum / static_cast<double>(span);
        sum += at(i + span) - at(i);
    }
    // Let go slowly (80 ms) after a peak, so the level does not pump.
    const double release = 1.0 - std::exp(-1.0 / (0.08 * kRate));
    double g = 1.0;
    const int passes = circular ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            g = smooth[i] < g ? smooth[i] : g + (smooth[i] - g) * release;
            if (pass == passes - 1) {
                for (int c = 0; c < b.channels(); ++c)
                    b.at(c, i) = static_cast<float>(b.at(c, i) * g);
            }
        }
    }
}

void finish(Buffer& raw, const SoundTarget& target) {
    const std::size_t length = frameAt(target.seconds);
    if (target.loop) {
        foldTail(raw, length);
        for (int c = 0; c < raw.channels(); ++c) filterCircular(raw.channel(c), DcBlock{});
        removeMean(raw);
        if (target.rmsDb < 0) {
            const Levels l = measure(raw);
            if (l.rms > 0) scale(raw, dbToGain(target.rmsDb) / l.rms);
            limit(raw, dbToGain(target.ceilingDb), true);
        } else {
            const Levels l = measure(raw);
            if (l.peak > 0) scale(raw, dbToGain(target.peakDb) / l.peak);
        }
        removeMean(raw);  // the limiter may leave a trace; a constant shift keeps the loop whole
        return;
    }
    raw.resize(length);
    for (int c = 0; c < raw.channels(); ++c) {
        DcBlock block;
        auto& x = raw.channel(c);
        for (std::size_t i = 0; i < x.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double edges = softRise(t, 0.0015) * softRise(target.seconds - t, 0.02);
            x[i] = static_cast<float>(block(x[i]) * edges);
        }
    }
    const Levels l = measure(raw);
    if (l.peak > 0) scale(raw, dbToGain(target.peakDb) / l.peak);
}

}  // namespace sfx
