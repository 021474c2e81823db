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

// The sound of an object; throws MissingObject when it has none.
inline AudioSource& soundOf(const GameObject& object) {
    return object.get<AudioSource>();
}

}  // namespace engine
