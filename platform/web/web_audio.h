#pragma once
// Sound in the browser through Web Audio (js/audio.js, the page's `jmAudio`).
//
// Which voices are playing is decided here, in game time, by the desktop mixer's rules: a
// one-shot plays for its clip's length, a loop until stopped, one piece of music at a time,
// 32 effect voices with the oldest making way. The page cannot be asked instead: before the
// child's first touch, on a muted page or while a clip is still downloading nothing is heard,
// yet the game must see the same "is playing" it would see on the desktop.
// Clip lengths come from the site's sounds/index.json, which the page reads at start-up.
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/voice_clock.h"

namespace engine {

class WebAudio : public AudioDevice {
  public:
    explicit WebAudio(bool mute);
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    Voice play(const std::string& clip, float volume, bool loop, bool stream) override;
    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const override { return clock_.playing(voice); }
    void setVolume(Voice voice, float volume) override;
    void advance(double seconds) override;

  private:
    VoiceClock clock_;
};

}  // namespace engine
