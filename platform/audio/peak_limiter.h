#pragma once
// The last step of the desktop mix. SDL_mixer adds its channels in 16-bit integers and clips
// the sum, so the channels are mixed quietly (see SdlMixerAudio) and this brings the sum back
// up to the level the game wants, turning the whole mix down for as long as a peak would
// otherwise pass the ceiling. The gain drops at once and comes back smoothly, so a loud moment
// ducks the music a little instead of cracking.
#include <cstddef>
#include <cstdint>

namespace engine {

class PeakLimiter {
  public:
    struct Settings {
        double gain = 1;               // applied to the quiet mix before limiting
        double ceiling = 0.891;        // largest output, full scale = 1 (-1 dBFS)
        double releaseSeconds = 0.15;  // time for the gain to come most of the way back
        int sampleRate = 44100;
    };
    explicit PeakLimiter(const Settings& settings);

    // Interleaved 16-bit frames, changed in place; the gain carries over between calls, as
    // the device hands over its output a buffer at a time.
    void process(std::int16_t* samples, std::size_t frames, int channels);

    // 1 when nothing is being held down; below 1 while a loud moment lasts.
    double reduction() const { return reduction_; }

  private:
    Settings settings_;
    double recovery_;  // share of the way back to no reduction, per frame
    double reduction_ = 1;
};

}  // namespace engine
