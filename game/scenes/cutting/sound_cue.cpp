/*
 * Exposes PlaySound under its own name and plays the audio source on the component's own object.
 */
#include "game/scenes/cutting/sound_cue.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"

namespace game {

void SoundCue::reflect(engine::Reflector& r) {
    r.op("PlaySound", this, &SoundCue::PlaySound);
}

void SoundCue::PlaySound() {
    soundOf(gameObject()).play();
}

}  // namespace game
