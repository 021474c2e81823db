/*
 * Registers the cutting scene's component types: its controller, the knife's collider component,
 * the sound cue and the fruit picture.
 */
#include "game/scenes/cutting/components.h"

#include "game/scenes/cutting/cutting_scene.h"
#include "game/scenes/cutting/fruit_picture.h"
#include "game/scenes/cutting/knife_collider.h"
#include "game/scenes/cutting/sound_cue.h"

namespace game {

void registerCuttingComponents(engine::ComponentRegistry& registry) {
    registry.add<CuttingScene>();
    registry.add<knifeCollider>();
    registry.add<SoundCue>();
    registry.add<FruitPicture>();
}

}  // namespace game
