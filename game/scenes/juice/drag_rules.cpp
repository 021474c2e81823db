// The juice scene's press and release rules. A press hides the prompt and arrow that led to
// the item and, for fruit and cap, shows where it has to go; a release that did not end in a
// drop puts them back.
#include <algorithm>
#include <array>
#include <string_view>

#include "game/input/drag.h"
#include "game/scenes/juice/rules.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 17> kPlatePieces{
    "platestawberry1", "platestawberry2", "platestawberry3", "platecherry7",   "platecherry6",
    "platecherry5",    "platecherry3",    "platecherry2",    "platecherry1",   "platebanana2",
    "platebanana3",    "platebanana1",    "platemango",      "platemulberry1", "platemulberry2",
    "platemulberry3",  "plategrapes"};

bool isPlatePiece(std::string_view name) {
    return std::find(kPlatePieces.begin(), kPlatePieces.end(), name) != kPlatePieces.end();
}

// The prompt of each ingredient, by the item's name.
std::string_view promptOf(std::string_view item) {
    if (item == "gridsugar") return "Enter_Sugar_into_jug";
    if (item == "ice") return "Enter_Ice_into_jug";
    if (item == "gridmilk") return "Enter_milk_into_jug";
    return {};
}

void imageIfThere(const Drag& d, std::string_view name, bool on) {
    if (d.exists(name)) imageOf(d.find(name)).setEnabled(on);
}

void textIfThere(const Drag& d, std::string_view name, bool on) {
    if (d.exists(name)) textOf(d.find(name)).setEnabled(on);
}

void image(const Drag& d, std::string_view name, bool on) {
    imageOf(d.find(name)).setEnabled(on);
}

}  // namespace

void juicePress(Drag& drag) {
    const std::string& item = drag.gameObject().name();
    if (isPlatePiece(item)) {
        imageIfThere(drag, "Enter_Fruit_into_jug", false);
        image(drag, "platearrow", false);
        image(drag, "blander1caparrow", true);
    } else if (const std::string_view prompt = promptOf(item); !prompt.empty()) {
        imageIfThere(drag, prompt, false);
        image(drag, "ItemGridarrow", false);
    } else if (item == "blander1jug") {
        textIfThere(drag, "Fill_Glass_with_Shake", false);
    } else if (item == "blander1tempcap") {
        // A ghost of the cap shows where on the jug it goes.
        imageOf(drag.find("blander2cap")).setWhiteAlpha(0.5f);
        image(drag, "blander1tempcaparrow", false);
    } else if (item == "blander1cap") {
        textIfThere(drag, "RemoveJugcap", false);
        engine::GameObject& restingPlace = drag.find("blander1tempcap");
        colliderOf(restingPlace).setEnabled(true);
        imageOf(restingPlace).setWhiteAlpha(0.5f);
        image(drag, "blander1caparrow", false);
    }
}

void juiceRelease(Drag& drag) {
    const std::string& item = drag.gameObject().name();
    if (item == "blander1cap") {
        textIfThere(drag, "RemoveJugcap", true);
        engine::GameObject& restingPlace = drag.find("blander1tempcap");
        colliderOf(restingPlace).setEnabled(false);
        // A cap that was put down has its collider off: its resting place stays visible.
        if (colliderOf(drag.find("blander1cap")).enabled()) {
            imageOf(restingPlace).setWhiteAlpha(0);
            image(drag, "blander1caparrow", true);
        }
    } else if (item == "blander1tempcap") {
        imageOf(drag.find("blander2cap")).setWhiteAlpha(0);
        image(drag, "blander1tempcaparrow", true);
    } else if (item == "blander1jug") {
        textIfThere(drag, "Fill_Glass_with_Shake", true);
    } else if (isPlatePiece(item)) {
        imageIfThere(drag, "Enter_Fruit_into_jug", true);
        image(drag, "platearrow", true);
        image(drag, "blander1caparrow", false);
    } else if (const std::string_view prompt = promptOf(item); !prompt.empty()) {
        // An item whose picture is off was used up; nothing leads back to it.
        if (!imageOf(drag.find(item)).enabled()) return;
        imageIfThere(drag, prompt, true);
        image(drag, "ItemGridarrow", true);
    }
}

}  // namespace game
