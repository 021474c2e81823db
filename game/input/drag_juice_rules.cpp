#include "game/input/drag.h"

namespace game {

// The juice scene's press and release rules are not in yet: pressing only moves the item.
void DragRules::juicePress(Drag&) {}
void DragRules::juiceRelease(Drag&) {}

}  // namespace game
