#include <string_view>

#include "game/input/drag.h"
#include "game/scenes/cutting/plate_pieces.h"
#include "game/scenes/cutting/rules.h"
#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

namespace {
// The slot of a piece that is armed only while the piece is held, or null.
const cutting::PlatePiece* slotArmedWhileHeld(std::string_view piece) {
    const cutting::PlatePiece* entry = cutting::platePiece(piece);
    return entry && entry->armedWhileHeld ? entry : nullptr;
}

bool isStrawberryPiece(std::string_view item) {
    return item == "stawbery1" || item == "stawbery2" || item == "stawbery3";
}
}  // namespace

void cuttingPress(Drag& drag) {
    if (drag.exists("bowlarrow")) {
        if (drag.exists("pickfruit")) drag.remove(drag.find("pickfruit"));
        engine::GameObject& arrow = drag.find("bowlarrow");
        imageOf(arrow).setEnabled(false);
        animationOf(arrow).switchOff();
    }
    const std::string& item = drag.gameObject().name();
    if (item == "knife" && drag.exists("pick_knife_cut_fruit"))
        imageOf(drag.find("pick_knife_cut_fruit")).setEnabled(false);
    if (isStrawberryPiece(item) && drag.exists("Drop_plate"))
        textOf(drag.find("Drop_plate")).setEnabled(false);
    if (const cutting::PlatePiece* entry = slotArmedWhileHeld(item))
        colliderOf(drag.find(entry->slot)).setEnabled(true);
}

// "Drop_plate" stays hidden: the piece is on its way and the plate is in plain view.
void cuttingRelease(Drag& drag) {
    if (drag.exists("bowlarrow")) {
        engine::GameObject& arrow = drag.find("bowlarrow");
        imageOf(arrow).setEnabled(true);
        animationOf(arrow).switchOn();
    }
    if (const cutting::PlatePiece* entry = slotArmedWhileHeld(drag.gameObject().name()))
        colliderOf(drag.find(entry->slot)).setEnabled(false);
}

}  // namespace game
