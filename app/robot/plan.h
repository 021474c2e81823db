#pragma once
// Which scenes the robot player plays. It plays each one by the game's own next move, so the
// robot knows nothing about a scene beyond its name.
#include <set>
#include <string>

#include "game/guide/next_move.h"

namespace app::robot {

using Choices = game::guide::Choices;

// The scenes the robot plays; on any other it stops, saying it does not play that one yet.
using Planners = std::set<std::string>;

// The splash scene needs nothing: its bar fills and the menu loads by itself.
void addMenuPlans(Planners& planners);
void addSelectionPlan(Planners& planners);
void addCuttingPlan(Planners& planners);
void addJuicePlan(Planners& planners);
void addToppingPlan(Planners& planners);
Planners allPlanners();

}  // namespace app::robot
