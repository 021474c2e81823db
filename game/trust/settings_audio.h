#pragma once
// Sound as the grown-ups' corner says: the music (the streamed clips) and the effects (every
// other clip) each follow their switch, at once, also for what is already playing. A switched
// off sound still plays, silently and for its whole length, so the game's own rules that ask
// whether a sound is playing see the same game either way.
#include <map>

#include "game/trust/play_settings.h"
#include "platform/audio/audio_device.h"

namespace game::trust {

class SettingsAudio : public engine::AudioDevice {
  public:
    SettingsAudio(engine::AudioDevice& device, PlaySettings& settings);

    Voice play(const std::string& clip, float volume, bool loop, bool stream) override;
    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const override { return device_.isPlaying(voice); }
    void setVolume(Voice voice, float volume) override;
    void advance(double seconds) override;

  private:
    struct Playing {
        bool music;
        float volume;  // what the game asked for
    };
    bool heard(bool music) const;
    void apply();

    engine::AudioDevice& device_;
    PlaySettings& settings_;
    std::map<Voice, Playing> voices_;
};

}  // namespace game::trust
