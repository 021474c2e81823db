/*
 * Counts voices down in game time: play enters a clip's length in the table, advance takes the
 * passing seconds off, and a voice counts as playing for as long as it has an entry.
 */
#include "platform/audio/silent_audio.h"

#include "platform/audio/clip_files.h"

namespace engine {

double SilentAudio::clipLength(const std::string& clip) {
    if (auto it = lengths_.find(clip); it != lengths_.end()) return it->second;
    double length = 1.0;
    if (auto path = resolveClip(assets_, clip))
        if (auto d = clipFileSeconds(*path)) length = *d;
    // The one-second fallback is remembered too, so a clip's file is looked for once.
    lengths_[clip] = length;
    return length;
}

AudioDevice::Voice SilentAudio::play(const std::string& clip, float volume, bool loop, bool) {
    const Voice v = next_++;
    voices_[v] = {clip, clipLength(clip), loop, volume};
    return v;
}

void SilentAudio::setVolume(Voice voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

float SilentAudio::volumeOf(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

void SilentAudio::advance(double seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        it->second.remaining -= seconds;
        // A loop's remaining time sinks below zero unheeded; it leaves through stop.
        if (it->second.remaining <= 0 && !it->second.loop)
            it = voices_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
