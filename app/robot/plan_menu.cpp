#include "app/robot/plan.h"
#include "platform/scene/world.h"

namespace app::robot {

void addMenuPlans(Planners& planners) {
    // The loading bar fills and the menu loads by itself.
    planners["Splash"] = [](Plan&, const Choices&) {};

    planners["MainMenu"] = [](Plan& p, const Choices&) {
        // The prompt shows at the menu's start on a first run; otherwise the play button
        // rolls in. Whichever comes first tells what this run is.
        p.waitUntil("the privacy prompt or the play button", [](const engine::World& w) {
            return isPressable(w, "privacyno") || isPressable(w, "play");
        });
        p.decide([](Plan& q, const engine::World& w) {
            if (isPressable(w, "privacyno")) q.tap("privacyno");
        });
        p.tap("play");
    };
}

}  // namespace app::robot
