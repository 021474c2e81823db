#include "app/robot/plan.h"

#include "app/driver.h"
#include "platform/input/pointer_router.h"
#include "platform/scene/world.h"

namespace app::robot {

Plan& Plan::push(Step s) {
    if (inserting_) {
        steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(insertAt_++), std::move(s));
    } else {
        steps_.push_back(std::move(s));
    }
    return *this;
}

Plan& Plan::waitUntil(std::string description, Predicate until) {
    Step s;
    s.kind = Step::Kind::WaitUntil;
    s.description = std::move(description);
    s.until = std::move(until);
    return push(std::move(s));
}

Plan& Plan::waitPressable(const std::string& name) {
    return waitUntil("\"" + name + "\" to be pressable",
                     [name](const engine::World& w) { return isPressable(w, name); });
}

Plan& Plan::tap(const std::string& name) {
    waitPressable(name);
    Step s;
    s.kind = Step::Kind::Tap;
    s.object = name;
    return push(std::move(s));
}

Plan& Plan::drag(const std::string& item, const std::string& target) {
    waitPressable(item);
    waitUntil("\"" + target + "\" to be there",
              [target](const engine::World& w) { return isActive(w, target); });
    Step s;
    s.kind = Step::Kind::Drag;
    s.object = item;
    s.target = target;
    return push(std::move(s));
}

Plan& Plan::hold(const std::string& name, double seconds, Predicate until,
                 std::string description) {
    waitPressable(name);
    Step s;
    s.kind = Step::Kind::Hold;
    s.object = name;
    s.seconds = seconds;
    s.until = std::move(until);
    s.description = description.empty() ? "holding \"" + name + "\"" : std::move(description);
    return push(std::move(s));
}

Plan& Plan::wait(double seconds) {
    Step s;
    s.kind = Step::Kind::Wait;
    s.seconds = seconds;
    return push(std::move(s));
}

Plan& Plan::decide(std::function<void(Plan&, const engine::World&)> f) {
    Step s;
    s.kind = Step::Kind::Decide;
    s.decide = std::move(f);
    return push(std::move(s));
}

Plan& Plan::roundComplete() {
    Step s;
    s.kind = Step::Kind::RoundComplete;
    return push(std::move(s));
}

bool isActive(const engine::World& world, const std::string& name) {
    return world.exists(name);
}

bool isPressable(const engine::World& world, const std::string& name) {
    engine::Vec2 at;
    if (!screenPointOf(world, name, at)) return false;
    auto& router = const_cast<engine::World&>(world).pointer();
    const engine::GameObject* hit = router.hitTest(at);
    return hit && hit->name() == name;
}

Planners allPlanners() {
    Planners p;
    addMenuPlans(p);
    addSelectionPlan(p);
    addCuttingPlan(p);
    addJuicePlan(p);
    addToppingPlan(p);
    return p;
}

}  // namespace app::robot
