#include "game/drop/handle_collision.h"
#include "game/scenes/selection/rules.h"
#include "game/scenes/selection/selection_fruits.h"
#include "game/scenes/selection/selection_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace game {

// Whatever enters gets the bowl picture named after it: a target only listens while its own
// piece is held, so no name test is needed here.
void selectionDrop(HandleCollision& target, engine::GameObject& item) {
    engine::GameObject& bowl = target.find(bowlTargetOf(item.name()));
    soundOf(bowl).play();
    imageOf(bowl).setWhiteAlpha(1);
    // Off before the controller runs, so the same piece can never land twice.
    colliderOf(bowl).setEnabled(false);
    target.find("Canvas").get<SelectionScene>().Handlebowlitems(item);
}

}  // namespace game
