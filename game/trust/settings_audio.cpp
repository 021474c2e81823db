/*
 * Wraps another audio device and passes each call on, replacing the volume with zero while the
 * matching switch is off. voices_ remembers the kind and wanted volume of each voice, so a change
 * of settings can be applied to sounds already started.
 */
#include "game/trust/settings_audio.h"

#include <iterator>

namespace game::trust {

SettingsAudio::SettingsAudio(engine::AudioDevice& device, PlaySettings& settings)
    : device_(device), settings_(settings) {
    // The listener keeps a pointer to this object and is never removed, so the object must live as
    // long as settings can change.
    settings_.onChange([this](const std::string& key) {
        if (key == kMusic || key == kSounds) apply();
    });
}

bool SettingsAudio::heard(bool music) const {
    return settings_.on(music ? kMusic : kSounds);
}

SettingsAudio::Voice SettingsAudio::play(const std::string& clip, float volume, bool loop,
                                         bool stream) {
    const Voice voice = device_.play(clip, heard(stream) ? volume : 0.0f, loop, stream);
    // The wanted volume is stored, not the muted one: an effect started at 0.6 while switched off
    // comes back at 0.6.
    if (voice) voices_[voice] = {stream, volume};
    return voice;
}

void SettingsAudio::stop(Voice voice) {
    voices_.erase(voice);
    device_.stop(voice);
}

void SettingsAudio::setVolume(Voice voice, float volume) {
    const auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.volume = volume;
    const bool music = it != voices_.end() && it->second.music;
    device_.setVolume(voice, heard(music) ? volume : 0.0f);
}

void SettingsAudio::advance(double seconds) {
    device_.advance(seconds);
    // Voices that rang out are forgotten, so a long run keeps only what still plays.
    for (auto it = voices_.begin(); it != voices_.end();)
        it = device_.isPlaying(it->first) ? std::next(it) : voices_.erase(it);
}

void SettingsAudio::apply() {
    for (const auto& [voice, playing] : voices_)
        device_.setVolume(voice, heard(playing.music) ? playing.volume : 0.0f);
}

}  // namespace game::trust
