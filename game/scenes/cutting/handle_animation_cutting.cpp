#include "game/scenes/cutting/handle_animation.h"

namespace game {

// The cutting scene's clip endings are not in yet.
void HandleAnimation::CompleteStawberry1() {}
void HandleAnimation::CompleteStawberry3() {}
void HandleAnimation::CompleteCherry7() {}
void HandleAnimation::CompleteCherry6() {}
void HandleAnimation::CompleteCherry5() {}
void HandleAnimation::CompleteCherry1() {}
void HandleAnimation::CompleteCherry3() {}
void HandleAnimation::CompleteBanana1() {}
void HandleAnimation::CompleteBanana2() {}
void HandleAnimation::Mango1() {}
void HandleAnimation::Mango2() {}
void HandleAnimation::CompleteGrapes() {}
void HandleAnimation::CompleteMulberyLeaf() {}
void HandleAnimation::CompleteMulbery1() {}
void HandleAnimation::CompleteMulbery2() {}
void HandleAnimation::PlateArrival() {}
void HandleAnimation::HandleDragOnPlateArrival() {}

}  // namespace game
