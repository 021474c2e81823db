// The desktop mix's last step, on buffers made here: what passes, what is held, what comes back.
#include "platform/audio/peak_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

PeakLimiter::Settings settings(double gain) {
    PeakLimiter::Settings s;
    s.gain = gain;
    s.ceiling = 0.9;
    s.releaseSeconds = 0.1;
    s.sampleRate = kRate;
    return s;
}

// Stereo sine frames; `left` and `right` are the amplitudes, full scale = 1.
std::vector<std::int16_t> tone(double seconds, double left, double right, double hz = 440) {
    std::vector<std::int16_t> out;
    const int frames = static_cast<int>(seconds * kRate);
    for (int i = 0; i < frames; ++i) {
        const double s = std::sin(2 * kPi * hz * i / kRate);
        out.push_back(static_cast<std::int16_t>(std::lround(s * left * 32767)));
        out.push_back(static_cast<std::int16_t>(std::lround(s * right * 32767)));
    }
    return out;
}

int peak(const std::vector<std::int16_t>& b, std::size_t from = 0, int channel = -1) {
    int p = 0;
    for (std::size_t i = from; i < b.size(); ++i)
        if (channel < 0 || static_cast<int>(i % 2) == channel) p = std::max(p, std::abs(int{b[i]}));
    return p;
}

TEST(PeakLimiterTest, AQuietMixOnlyTakesTheGain) {
    PeakLimiter limiter(settings(3));
    auto b = tone(0.2, 0.25, 0.1);
    const auto in = b;
    limiter.process(b.data(), b.size() / 2, 2);
    EXPECT_EQ(limiter.reduction(), 1.0);
    for (std::size_t i = 0; i < b.size(); ++i) ASSERT_NEAR(b[i], in[i] * 3, 1) << "sample " << i;
}

TEST(PeakLimiterTest, ALoudMixStaysUnderTheCeilingWithoutGoingQuiet) {
    PeakLimiter limiter(settings(3));
    // Left would reach 2.7 times full scale; right a fifth of that.
    auto b = tone(0.5, 0.9, 0.18);
    limiter.process(b.data(), b.size() / 2, 2);
    const int ceiling = static_cast<int>(0.9 * 32768);
    EXPECT_LE(peak(b), ceiling);
    EXPECT_GE(peak(b, b.size() / 2, 0), ceiling * 0.97) << "held down, not muted";
    // Both sides turned down together, so the right stays a fifth of the left.
    const double ratio = static_cast<double>(peak(b, b.size() / 2, 1)) / peak(b, b.size() / 2, 0);
    EXPECT_NEAR(ratio, 0.2, 0.01);
}

TEST(PeakLimiterTest, TheGainComesBackAfterTheLoudMomentAcrossBuffers) {
    PeakLimiter whole(settings(3));
    PeakLimiter pieces(settings(3));
    auto loud = tone(0.3, 1, 1);
    auto after = tone(0.8, 0.2, 0.2);
    std::vector<std::int16_t> b = loud;
    b.insert(b.end(), after.begin(), after.end());
    auto chunked = b;

    whole.process(b.data(), b.size() / 2, 2);
    for (std::size_t at = 0; at < chunked.size(); at += 2 * 1024)
        pieces.process(chunked.data() + at, std::min<std::size_t>(1024, (chunked.size() - at) / 2),
                       2);
    EXPECT_EQ(b, chunked) << "the device's buffer size changes nothing";

    // Right after the loud part the quiet one is still held down; by its end it is not.
    const std::size_t quietStart = loud.size();
    const int quietPeak = static_cast<int>(0.2 * 3 * 32767);
    EXPECT_LT(peak(std::vector<std::int16_t>(b.begin() + quietStart,
                                             b.begin() + quietStart + 2 * kRate / 100)),
              quietPeak * 0.6);
    EXPECT_NEAR(peak(b, b.size() - 2 * kRate / 10), quietPeak, quietPeak * 0.01);
    EXPECT_GT(whole.reduction(), 0.99);
}

}  // namespace
}  // namespace engine
