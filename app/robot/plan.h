#pragma once
// What the robot player means to do in one scene: a list of gestures, each waiting for its
// stage to unlock first, as a child waits for the arrow. Plans act only through the pointer.
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>

namespace engine {
class World;
}

namespace app::robot {

struct Choices {
    std::string fruit = "stawberry";
    int blender = 1;                   // 1..3
    int glass = 1;                     // 1..4
    std::string topping = "biscuit1";  // biscuit1..5, cream1..5
    int straw = 1;                     // 1..5
};

using Predicate = std::function<bool(const engine::World&)>;

struct Step {
    enum class Kind { WaitUntil, Tap, Drag, Hold, Wait, Decide, RoundComplete };
    Kind kind = Kind::Wait;
    std::string object, target;  // what to press; where to drag it
    double seconds = 0;
    std::string description;  // what it waits for, for the stuck message
    Predicate until;          // WaitUntil; Hold: release once true
    std::function<void(class Plan&, const engine::World&)> decide;
};

class Plan {
  public:
    // Waits until the predicate holds.
    Plan& waitUntil(std::string description, Predicate until);
    // Waits until a press at the object's place would reach it.
    Plan& waitPressable(const std::string& name);
    // Waits until pressable, then taps it.
    Plan& tap(const std::string& name);
    // Waits until the item is pressable and the target is there, then drags one onto the other.
    Plan& drag(const std::string& item, const std::string& target);
    // Presses and holds the object for a time, or until `until` holds (then `seconds` is the
    // longest it waits).
    Plan& hold(const std::string& name, double seconds, Predicate until = {},
               std::string description = {});
    Plan& wait(double seconds);
    // Runs when reached, to add steps that depend on what the scene shows at that moment.
    Plan& decide(std::function<void(Plan&, const engine::World&)> f);
    // The round is over (back at the main menu after a replay).
    Plan& roundComplete();

    std::deque<Step>& steps() { return steps_; }
    // Steps added by decide() go before the rest of the plan.
    void beginInsert() {
        insertAt_ = 0;
        inserting_ = true;
    }
    void endInsert() { inserting_ = false; }

  private:
    Plan& push(Step s);
    std::deque<Step> steps_;
    std::size_t insertAt_ = 0;
    bool inserting_ = false;
};

// A scene's planner fills the plan when the scene starts.
using Planner = std::function<void(Plan&, const Choices&)>;
using Planners = std::map<std::string, Planner>;

// Each scene adds its planner in its own file.
void addMenuPlans(Planners& planners);
void addSelectionPlan(Planners& planners);
void addCuttingPlan(Planners& planners);
void addJuicePlan(Planners& planners);
void addToppingPlan(Planners& planners);
Planners allPlanners();

// Helpers for predicates.
bool isPressable(const engine::World& world, const std::string& name);
bool isActive(const engine::World& world, const std::string& name);

}  // namespace app::robot
