#include <string_view>

#include "game/input/drag.h"
#include "game/scenes/cutting/rules.h"
#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

namespace {
struct PlateSlot {
    std::string_view piece;
    std::string_view slot;
};
// The pieces whose plate slot is armed only while they are held. The mango and the grapes go
// to the plate too, but their slots stay armed throughout.
constexpr PlateSlot kPlateSlots[] = {
    {"stawbery1", "platestawberry1"}, {"stawbery2", "platestawberry2"},
    {"stawbery3", "platestawberry3"}, {"Cherry1", "platecherry1"},
    {"Cherry2", "platecherry2"},      {"Cherry3", "platecherry3"},
    {"Cherry5", "platecherry5"},      {"Cherry6", "platecherry6"},
    {"Cherry7", "platecherry7"},      {"Banana1", "platebanana1"},
    {"Banana2", "platebanana2"},      {"Banana3", "platebanana3"},
    {"mulberry1", "platemulberry1"},  {"mulberry2", "platemulberry2"},
    {"mulberry3", "platemulberry3"},
};

const PlateSlot* plateSlotOf(std::string_view piece) {
    for (const PlateSlot& entry : kPlateSlots)
        if (entry.piece == piece) return &entry;
    return nullptr;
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
    if (const PlateSlot* entry = plateSlotOf(item))
        colliderOf(drag.find(entry->slot)).setEnabled(true);
}

// "Drop_plate" stays hidden: the piece is on its way and the plate is in plain view.
void cuttingRelease(Drag& drag) {
    if (drag.exists("bowlarrow")) {
        engine::GameObject& arrow = drag.find("bowlarrow");
        imageOf(arrow).setEnabled(true);
        animationOf(arrow).switchOn();
    }
    if (const PlateSlot* entry = plateSlotOf(drag.gameObject().name()))
        colliderOf(drag.find(entry->slot)).setEnabled(false);
}

}  // namespace game
