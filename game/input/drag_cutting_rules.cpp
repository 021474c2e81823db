#include "game/input/drag.h"

namespace game {

// The cutting scene's press and release rules are not in yet: pressing only moves the item.
void DragRules::cuttingPress(Drag&) {}
void DragRules::cuttingRelease(Drag&) {}

}  // namespace game
