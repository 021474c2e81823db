/*
 * Gathers the names of the six scenes the robot plays, with allPlanners passing one empty set
 * through the five adders; the order of the calls does not matter, since a set sorts its names.
 */
#include "app/robot/plan.h"

namespace app::robot {

void addMenuPlans(Planners& planners) {
    planners.insert("Splash");
    planners.insert("MainMenu");
}
void addSelectionPlan(Planners& planners) {
    planners.insert("SelectionScene");
}
void addCuttingPlan(Planners& planners) {
    planners.insert("CuttingScene");
}
void addJuicePlan(Planners& planners) {
    planners.insert("Juicemaking");
}
void addToppingPlan(Planners& planners) {
    planners.insert("Topping");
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
