#pragma once
// A move a child makes, as the guide offers it and the robot and the hand play it: the gesture,
// the item and its target, and the choices made along the way.
#include <functional>
#include <string>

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

}  // namespace game::guide
