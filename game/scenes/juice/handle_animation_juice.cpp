// The ends of the juice scene's sugar and ice clips.
#include "game/clips/handle_animation.h"
#include "game/scenes/juice/juicemaking.h"
#include "game/scenes/juice/rules.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace game {

namespace {

void CompleteSugar(HandleAnimation& a) {
    if (!a.exists("Sugar")) return;
    a.remove(a.find("Sugar"));
    // Without the blender stand the ice is never offered.
    if (!a.exists("Blendermachine1")) return;
    for (const char* name : {"jugsugar1", "jugsugar2", "tempgridsugar", "ItemGridarrow"})
        imageOf(a.find(name)).setEnabled(true);
    colliderOf(a.find("ice")).setEnabled(true);
    if (a.exists("Enter_Ice_into_jug")) imageOf(a.find("Enter_Ice_into_jug")).setEnabled(true);
}

// The milk is offered before this clip's object goes, in the same frame.
void CompleteIce(HandleAnimation& a) {
    for (const char* name : {"jugice1", "jugice2", "jugice3"})
        imageOf(a.find(name)).setEnabled(true);
    a.find("Canvas").get<Juicemaking>().HandleIce1();
    a.remove(a.gameObject());
}

}  // namespace

void juiceClipEndings(HandleAnimation& a, engine::Reflector& r) {
    r.operation({"CompleteSugar", engine::Visibility::Public, false,
                 [&a](engine::GameObject*) { CompleteSugar(a); }});
    r.operation({"CompleteIce", engine::Visibility::Public, false,
                 [&a](engine::GameObject*) { CompleteIce(a); }});
}

}  // namespace game
