// The ends of the juice scene's sugar and ice clips.
#include "game/scenes/cutting/handle_animation.h"
#include "game/scenes/juice/juicemaking.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace game {

void HandleAnimation::CompleteSugar() {
    if (!exists("Sugar")) return;
    remove(find("Sugar"));
    // Without the blender stand the ice is never offered.
    if (!exists("Blendermachine1")) return;
    for (const char* name : {"jugsugar1", "jugsugar2", "tempgridsugar", "ItemGridarrow"})
        imageOf(find(name)).setEnabled(true);
    colliderOf(find("ice")).setEnabled(true);
    if (exists("Enter_Ice_into_jug")) imageOf(find("Enter_Ice_into_jug")).setEnabled(true);
}

// The milk is offered before this clip's object goes, in the same frame.
void HandleAnimation::CompleteIce() {
    for (const char* name : {"jugice1", "jugice2", "jugice3"}) imageOf(find(name)).setEnabled(true);
    find("Canvas").get<Juicemaking>().HandleIce1();
    remove(gameObject());
}

}  // namespace game
