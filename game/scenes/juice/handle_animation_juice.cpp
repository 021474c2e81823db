#include "game/scenes/cutting/handle_animation.h"

namespace game {

// The juice scene's clip endings are not in yet.
void HandleAnimation::CompleteSugar() {}
void HandleAnimation::CompleteIce() {}

}  // namespace game
