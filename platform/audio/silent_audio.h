#pragma once
// The headless sound device: nothing is heard, but every voice plays for its clip's real
// length in game time, so "is playing" means the same as with a speaker.
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_device.h"
#include "platform/device/asset_paths.h"

namespace engine {

class SilentAudio : public AudioDevice {
  public:
    explicit SilentAudio(AssetPaths assets = {}) : assets_(std::move(assets)) {}
    Voice play(const std::string& clip, float volume, bool loop, bool stream) override;
    void stop(Voice voice) override { voices_.erase(voice); }
    bool isPlaying(Voice voice) const override { return voices_.count(voice) > 0; }
    void setVolume(Voice voice, float volume) override;
    void advance(double seconds) override;

    // Length of a clip in seconds: read from its file's header, 1 s when unknown.
    double clipLength(const std::string& clip);
    float volumeOf(Voice voice) const;
    std::size_t playing() const { return voices_.size(); }

  private:
    struct Playing {
        std::string clip;
        double remaining;
        bool loop;
        float volume;
    };
    AssetPaths assets_;
    std::map<Voice, Playing> voices_;
    std::unordered_map<std::string, double> lengths_;
    Voice next_ = 1;
};

}  // namespace engine
