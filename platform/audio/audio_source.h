#pragma once
// A sound on an object: play, stop, is playing, volume. Stops when its object goes.
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace engine {

class AudioSource : public Component {
    JM_COMPONENT(AudioSource)
  public:
    std::string clip;  // "sounds/pop.wav"
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool stream = false;  // music streams

    void reflect(Reflector& r) override {
        r.field("clip", clip);
        r.field("volume", volume);
        r.field("loop", loop);
        r.field("playOnAwake", playOnAwake);
        r.field("stream", stream);
        // A button may ring its own object's sound when tapped.
        r.op("play", this, &AudioSource::play);
    }
    void Start() override;
    void OnDestroy() override;

    void play();
    void stop();
    bool isPlaying() const;
    void setVolume(float v);

  private:
    AudioDevice::Voice voice_ = 0;
};

// A one-shot of `clip` over whatever the object's own sound does (a cue the game adds to a
// moment that has none), traced as the object's.
void playCue(GameObject& object, const std::string& clip, float volume);

// The sound of an object; throws MissingObject when it has none.
inline AudioSource& soundOf(const GameObject& object) {
    return object.get<AudioSource>();
}

}  // namespace engine
