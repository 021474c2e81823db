#pragma once
// A block of sound being built: planar float channels at the one rate every file uses.
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace sfx {

inline constexpr int kRate = 44100;
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

class Buffer {
  public:
    Buffer(int channels, std::size_t frames)
        : data_(static_cast<std::size_t>(channels), std::vector<float>(frames, 0.0f)) {}

    int channels() const { return static_cast<int>(data_.size()); }
    std::size_t frames() const { return data_.empty() ? 0 : data_[0].size(); }
    double seconds() const { return static_cast<double>(frames()) / kRate; }

    std::vector<float>& channel(int c) { return data_[static_cast<std::size_t>(c)]; }
    const std::vector<float>& channel(int c) const { return data_[static_cast<std::size_t>(c)]; }
    float& at(int c, std::size_t i) { return data_[static_cast<std::size_t>(c)][i]; }
    float at(int c, std::size_t i) const { return data_[static_cast<std::size_t>(c)][i]; }

    // Adds v at frame i, placed by equal-power panning (-1 left .. +1 right) in stereo; a
    // frame past the end is dropped, so voices may ring out without bounds checks of their own.
    void add(std::size_t i, double v, double pan = 0.0) {
        if (i >= frames()) return;
        if (data_.size() == 1) {
            data_[0][i] += static_cast<float>(v);
            return;
        }
        if (pan != pan_) {  // voices keep one pan for thousands of frames: work it out once
            const double angle = (pan + 1.0) * kPi / 4.0;
            pan_ = pan;
            left_ = std::cos(angle) * std::numbers::sqrt2;
            right_ = std::sin(angle) * std::numbers::sqrt2;
        }
        data_[0][i] += static_cast<float>(v * left_);
        data_[1][i] += static_cast<float>(v * right_);
    }

    void resize(std::size_t frames) {
        for (auto& ch : data_) ch.resize(frames, 0.0f);
    }

  private:
    std::vector<std::vector<float>> data_;
    double pan_ = 0.0, left_ = 1.0, right_ = 1.0;
};

inline std::size_t frameAt(double seconds) {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kRate));
}

inline double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
inline double gainToDb(double gain) {
    return gain > 0 ? 20.0 * std::log10(gain) : -999.0;
}

}  // namespace sfx
