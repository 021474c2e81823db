/*
 * Voices are entries in a map ordered by id: start() adds one after making room for it, and
 * advance() ages them all and erases one-shots whose time is up. A voice started without a length
 * stays until it is stopped, displaced or given its length; waiting() names the clips concerned
 * and learn() supplies the answer.
 */
#include "platform/audio/voice_clock.h"

#include <algorithm>

namespace engine {

VoiceClock::Voice VoiceClock::start(const std::string& clip, double seconds, bool loop, bool stream,
                                    std::vector<Voice>& ended) {
    const Voice voice = next_++;
    if (stream) {
        for (auto it = voices_.begin(); it != voices_.end();) {
            if (!it->second.stream) {
                ++it;
                continue;
            }
            ended.push_back(it->first);
            it = voices_.erase(it);
        }
    } else {
        const auto effects = static_cast<std::size_t>(std::count_if(
            voices_.begin(), voices_.end(), [](const auto& v) { return !v.second.stream; }));
        // A limit of 0 means no limit. With a limit of 2 and effects 3 and 5 playing, a new effect
        // ends 3, the lowest id.
        if (effectVoices_ > 0 && effects >= effectVoices_) {
            auto oldest = std::find_if(voices_.begin(), voices_.end(),
                                       [](const auto& v) { return !v.second.stream; });
            ended.push_back(oldest->first);
            voices_.erase(oldest);
        }
    }
    const bool known = seconds >= 0;
    voices_[voice] = {clip, known ? seconds : 0.0, 0.0, known, loop, stream};
    return voice;
}

void VoiceClock::advance(double seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Playing& v = it->second;
        // Counted for voices of unknown length too, because learn() subtracts it later.
        v.elapsed += seconds;
        if (v.known && !v.loop) v.remaining -= seconds;
        it = v.known && !v.loop && v.remaining <= 0 ? voices_.erase(it) : std::next(it);
    }
}

std::vector<std::string> VoiceClock::waiting() const {
    std::vector<std::string> clips;
    for (const auto& [voice, v] : voices_)
        if (!v.known && std::find(clips.begin(), clips.end(), v.clip) == clips.end())
            clips.push_back(v.clip);
    return clips;
}

void VoiceClock::learn(const std::string& clip, double seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Playing& v = it->second;
        // Voices that already know their length keep their countdown, so learning a clip twice
        // does not restart it.
        if (v.known || v.clip != clip) {
            ++it;
            continue;
        }
        v.known = true;
        // A 2 s clip learned after 0.5 s has 1.5 s left; learned after 3 s, a one-shot ends here
        // and a loop goes on.
        v.remaining = seconds - v.elapsed;
        it = !v.loop && v.remaining <= 0 ? voices_.erase(it) : std::next(it);
    }
}

}  // namespace engine
