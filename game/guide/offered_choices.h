#pragma once
// What the stage offers the child to choose from right now. The guide knows the next move for
// any set of choices; asking it once for every fruit, blender, glass, topping and straw shows
// which of them this stage decides: when the answers differ, each different move is one
// thing to choose, and when they all agree the stage has a single next move.
#include <string>
#include <vector>

#include "game/guide/next_move.h"

namespace game::guide {

struct Offer {
    Move move;
    Choices choices;     // the choices that lead to this move, for the moves after it
    std::string choice;  // what it decides ("fruit", "blender", ...), empty for a single move
};

// Empty while nothing can be done (something is on its way).
std::vector<Offer> offeredChoices(const engine::World& world, const Choices& current);

}  // namespace game::guide
