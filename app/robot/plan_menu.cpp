#include "app/robot/plan.h"

namespace app::robot {

// The robot cannot play this scene yet; it stops when the scene starts.
void addMenuPlans(Planners&) {}

}  // namespace app::robot
