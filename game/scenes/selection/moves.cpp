#include "game/guide/scene_moves.h"
#include "game/scenes/selection/rules.h"
#include "game/scenes/selection/selection_fruits.h"
#include "game/state/general_script.h"
#include "game/state/stage_names.h"

namespace game::guide {

// Every piece on the table can be carried to its place in the bowl until the first one has
// chosen the fruit; from then on only that fruit's pieces can still be taken. The next button
// counts once it has slid in and its button is on.
void selectionMoves(const engine::World&, const Choices& choices, Candidates& out) {
    // Pointer events of a frame come before the scene's start step; a press in the very first
    // frame would find the bowl targets unarmed.
    auto started = [](const engine::World& w) {
        return gameState(w).level == scenes::kSelectionLevel;
    };
    std::vector<const SelectionFruit*> fruits;
    for (const SelectionFruit& f : selectionFruits()) {
        if (f.identifier == choices.fruit)
            fruits.insert(fruits.begin(), &f);
        else
            fruits.push_back(&f);
    }
    for (const SelectionFruit* fruit : fruits)
        for (const std::string& piece : fruit->pieces) {
            Candidate c = drag(piece, bowlTargetOf(piece));
            c.when = started;
            out.push_back(std::move(c));
        }
    out.push_back(tap("next"));
}

}  // namespace game::guide
