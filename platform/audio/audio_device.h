#pragma once
// The seam between sound sources and whatever plays them: a real mixer in a window,
// a silent clock-driven one in headless runs.
#include <cstdint>
#include <string>

namespace engine {

class AudioDevice {
  public:
    using Voice = std::uint64_t;  // 0 is never a playing voice
    virtual ~AudioDevice() = default;
    // `clip` is an asset path such as "sounds/pop.wav". `stream` asks for streaming (music).
    virtual Voice play(const std::string& clip, float volume, bool loop, bool stream) = 0;
    virtual void stop(Voice voice) = 0;
    virtual bool isPlaying(Voice voice) const = 0;
    virtual void setVolume(Voice voice, float volume) = 0;
    // Game time moves on; a device that keeps its own clock (the silent one) ends voices here.
    virtual void advance(double seconds) { (void)seconds; }
};

}  // namespace engine
