/*
 * Builds the set of scene names the robot is willing to play. allPlanners passes one set through
 * each add function in turn; their order does not matter, and RobotDriver ends its run on a scene
 * missing from the result.
 */
#include "app/robot/plan.h"

#include "game/state/stage_names.h"

namespace app::robot {

void addMenuPlans(Planners& planners) {
    planners.insert(game::scenes::kSplash);
    planners.insert(game::scenes::kMainMenu);
}
void addSelectionPlan(Planners& planners) {
    planners.insert(game::scenes::kSelectionScene);
}
void addCuttingPlan(Planners& planners) {
    planners.insert(game::scenes::kCuttingScene);
}
void addJuicePlan(Planners& planners) {
    planners.insert(game::scenes::kJuicemaking);
}
void addToppingPlan(Planners& planners) {
    planners.insert(game::scenes::kTopping);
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
