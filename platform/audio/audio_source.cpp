#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

// Sounds that play on load start with the object's first frame, so that a copy removed
// during its wake-up (a second music keeper) never makes a sound.
void AudioSource::Start() {
    if (playOnAwake && !isPlaying()) play();
}

// A one-shot rings out after its object has gone (the tap on "play" as the menu unloads);
// a looping sound stops with its object.
void AudioSource::OnDestroy() {
    if (voice_ && loop) world().audio().stop(voice_);
    voice_ = 0;
}

void AudioSource::play() {
    AudioDevice& device = world().audio();
    if (voice_) device.stop(voice_);
    voice_ = device.play(clip, std::clamp(volume, 0.0f, 1.0f), loop, stream);
    world().trace(
        {{"ev", "sound"}, {"object", gameObject().name()}, {"action", "play"}, {"clip", clip}});
}

void AudioSource::stop() {
    if (voice_) world().audio().stop(voice_);
    voice_ = 0;
    world().trace({{"ev", "sound"}, {"object", gameObject().name()}, {"action", "stop"}});
}

bool AudioSource::isPlaying() const {
    return voice_ && world().audio().isPlaying(voice_);
}

void playCue(GameObject& object, const std::string& clip, float volume) {
    World& world = object.world();
    world.audio().play(clip, std::clamp(volume, 0.0f, 1.0f), false, false);
    world.trace({{"ev", "sound"}, {"object", object.name()}, {"action", "play"}, {"clip", clip}});
}

void AudioSource::setVolume(float v) {
    // Scenes set the volume they want every frame of a stage; the trace tells only a change.
    const bool changed = v != volume;
    volume = v;
    if (voice_) world().audio().setVolume(voice_, std::clamp(v, 0.0f, 1.0f));
    if (!changed) return;
    world().trace(
        {{"ev", "sound"}, {"object", gameObject().name()}, {"action", "volume"}, {"volume", v}});
}

}  // namespace engine
