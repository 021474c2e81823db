#pragma once
// Each scene's moves in the order its stages ask for them (its entry's `moves`, beside the
// scene). A candidate is offered once its item can be pressed, its target is there and its own
// condition holds; the first one offered is the next move.
#include <functional>
#include <string>
#include <vector>

#include "game/guide/move.h"

namespace game::guide {

struct Candidate {
    Move move;
    std::function<bool(const engine::World&)> when;  // empty: always
};

using Candidates = std::vector<Candidate>;

Candidate tap(std::string item);
Candidate drag(std::string item, std::string target);
// The first of `preferred` comes first, then the others in their own order.
std::vector<std::string> preferredFirst(std::vector<std::string> all, const std::string& preferred);

bool colliderOn(const engine::World& world, const std::string& name);

}  // namespace game::guide
