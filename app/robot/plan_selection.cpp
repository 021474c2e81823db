#include <stdexcept>
#include <string>
#include <vector>

#include "app/robot/plan.h"
#include "game/flow/general_script.h"

namespace app::robot {

namespace {

// The pieces of each fruit as the selection scene names them.
std::vector<std::string> selectionPiecesOf(const std::string& fruit) {
    if (fruit == "stawberry") return {"stawberry1", "stawberry2", "stawberry3"};
    if (fruit == "mulberry") return {"mulberry", "mulberry1", "mulberry2"};
    if (fruit == "grapes") return {"graphes", "graphes1", "graphes2"};
    if (fruit == "banana") return {"banana", "banana1"};
    if (fruit == "cherry") return {"cherry", "cherry1"};
    if (fruit == "mango") return {"mango", "mango1"};
    throw std::invalid_argument("the selection scene has no fruit \"" + fruit + "\"");
}

}  // namespace

// Each piece goes into its own place in the bowl, as the child would carry it there; the next
// button only becomes pressable once it has slid in. Pointer events of a frame come before the
// scene's start step, so the first press waits until the scene has set its stage: a press in the
// very first frame would find the bowl targets unarmed.
void addSelectionPlan(Planners& planners) {
    planners["SelectionScene"] = [](Plan& p, const Choices& c) {
        p.waitUntil("the selection scene to start", [](const engine::World&) {
            return game::GeneralScript::level == "SelectionScene";
        });
        for (const auto& piece : selectionPiecesOf(c.fruit)) p.drag(piece, "bowl" + piece);
        p.tap("next");
    };
}

}  // namespace app::robot
