#pragma once
// What the current stage waits for the child to do: which item to press, and whether to tap
// it, hold it or drag it onto a target. It is read from the scene as it stands, so the robot
// player that plays by it and the hand that shows it can never disagree with the game.
#include <optional>
#include <string>

#include "game/guide/move.h"
#include "platform/scene/math.h"

namespace engine {
class World;
}

namespace game::guide {

struct Stage {
    std::optional<Move> move;  // empty while nothing can be done (something is on its way)
    std::string waitingFor;    // what the stage waits for then, for a stuck robot's message
};

Stage nextMove(const engine::World& world, const Choices& choices);

// Where a press on the named object lands: its collider's centre, else its own centre, in
// canvas pixels. False when no active object has that name.
bool pressPointOf(const engine::World& world, const std::string& name, engine::Vec2& out);
// A press there would reach the object itself, and it is on the canvas.
bool isPressable(const engine::World& world, const std::string& name);

}  // namespace game::guide
