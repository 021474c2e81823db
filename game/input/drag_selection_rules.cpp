#include "game/input/drag.h"

namespace game {

// The selection scene's press and release rules are not in yet: pressing only moves the item.
void DragRules::selectionPress(Drag&) {}
void DragRules::selectionRelease(Drag&) {}
void Drag::HandleSelectionSceneMouseDown() {}
void Drag::HandleSelectionSceneMouseUp() {}

}  // namespace game
