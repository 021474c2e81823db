#pragma once
// Which voices are playing, kept in game time. A device whose real output the game cannot ask
// (a page before the first touch, a muted one, sound decoded on another clock) still answers
// "is it playing" the way the desktop mixer does: a one-shot for its clip's length, a loop
// until stopped, one piece of music at a time, and a fixed number of effect voices where the
// oldest makes way for a new one.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace engine {

class VoiceClock {
  public:
    using Voice = AudioDevice::Voice;
    // The desktop mixer's channel count: as many effects at once, music not counted.
    explicit VoiceClock(std::size_t effectVoices = 32) : effectVoices_(effectVoices) {}

    // A voice id that plays nothing (a clip that does not exist).
    Voice silentVoice() { return next_++; }
    // Starts a voice. `seconds` below zero: the clip's length is not known yet (see learn).
    // Voices this ends (the music it replaces, the oldest effect when all are busy) are added
    // to `ended` so that the caller can silence them too.
    Voice start(const std::string& clip, double seconds, bool loop, bool stream,
                std::vector<Voice>& ended);
    void stop(Voice voice) { voices_.erase(voice); }
    bool playing(Voice voice) const { return voices_.count(voice) > 0; }
    void advance(double seconds);

    // Clips with voices still waiting to hear their length.
    std::vector<std::string> waiting() const;
    // The length arrives: the game time those voices already played counts against it.
    void learn(const std::string& clip, double seconds);

  private:
    struct Playing {
        std::string clip;
        double remaining;  // meaningless while `known` is false
        double elapsed;
        bool known;
        bool loop;
        bool stream;
    };
    std::size_t effectVoices_;
    std::map<Voice, Playing> voices_;  // ordered by id, so the first effect is the oldest
    Voice next_ = 1;
};

}  // namespace engine
