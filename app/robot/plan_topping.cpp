#include <string>

#include "app/robot/plan.h"
#include "platform/scene/world.h"

namespace app::robot {

namespace {

// The glass the scene shows is the one the juice scene stored; hold that one, whatever the
// robot was told, so that a run started straight in this scene still drinks.
std::string shownGlass(const engine::World& world) {
    for (const char* name : {"glass1back", "glass2back", "glass3back", "glass4back"})
        if (world.exists(name)) return name;
    return "glass1back";
}

}  // namespace

void addToppingPlan(Planners& planners) {
    planners["Topping"] = [](Plan& p, const Choices& c) {
        const bool biscuit = c.topping.rfind("biscuit", 0) == 0;
        const std::string number = c.topping.substr(biscuit ? 7 : 5);
        p.tap(biscuit ? "Biscuit" : "Icecream");
        p.tap((biscuit ? "Biscuit" : "Cream") + number);
        p.tap("Straw" + std::to_string(c.straw));
        p.decide([](Plan& q, const engine::World& world) {
            // Keep the finger on the glass until the drink is finished: the arrow goes then.
            q.hold(
                shownGlass(world), 30,
                [](const engine::World& w) { return !w.exists("GlassArrow"); },
                "the drink to be finished while holding the glass");
        });
        // The round is counted by the driver when the main menu starts after this scene.
        p.tap("Replay");
        p.waitUntil("the main menu",
                    [](const engine::World& w) { return w.sceneName() == "MainMenu"; });
    };
}

}  // namespace app::robot
