#include "platform/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

PeakLimiter::PeakLimiter(const Settings& settings)
    : settings_(settings),
      recovery_(1 - std::exp(-1.0 / (std::max(settings.releaseSeconds, 1e-4) *
                                     std::max(settings.sampleRate, 1)))) {}

void PeakLimiter::process(std::int16_t* samples, std::size_t frames, int channels) {
    if (channels <= 0) return;
    const double fullScale = 32768.0;
    const double ceiling = settings_.ceiling * fullScale;
    for (std::size_t f = 0; f < frames; ++f) {
        std::int16_t* frame = samples + f * static_cast<std::size_t>(channels);
        // One gain for all channels of a frame, so a loud left side does not pull the
        // picture of the sound towards the right.
        int loudest = 0;
        for (int c = 0; c < channels; ++c) loudest = std::max(loudest, std::abs(int{frame[c]}));
        const double wanted = loudest * settings_.gain;
        reduction_ += (1 - reduction_) * recovery_;
        if (wanted * reduction_ > ceiling) reduction_ = ceiling / wanted;
        const double scale = settings_.gain * reduction_;
        for (int c = 0; c < channels; ++c) {
            const double v = std::clamp(std::round(frame[c] * scale), -ceiling, ceiling);
            frame[c] = static_cast<std::int16_t>(v);
        }
    }
}

}  // namespace engine
