#pragma once
// What the current stage waits for the child to do: which item to press, and whether to tap
// it, hold it or drag it onto a target. It is read from the scene as it stands, so the robot
// player that plays by it and the hand that shows it can never disagree with the game.
#include <functional>
#include <optional>
#include <string>

#include "platform/scene/math.h"

namespace engine {
class World;
}

namespace game::guide {

// The choices a child makes along the way. The hand shows the first of each; the robot plays
// whatever it was told.
struct Choices {
    std::string fruit = "stawberry";
    int blender = 1;                   // 1..3
    int glass = 1;                     // 1..4
    std::string topping = "biscuit1";  // biscuit1..5, cream1..5
    int straw = 1;                     // 1..5
};

enum class Gesture { Tap, Drag, Hold };
const char* gestureName(Gesture g);

struct Move {
    Gesture gesture = Gesture::Tap;
    std::string item;
    std::string target;  // drags only
    // Holds: keep the finger down until this is true, or at most `holdSeconds`.
    double holdSeconds = 0;
    std::function<bool(const engine::World&)> holdDone;
    // A question for the grown-up (the privacy prompt): no hand shows the child what to say.
    bool forGrownUps = false;
};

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
