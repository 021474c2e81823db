#include "game/scenes/cutting/handle_animation.h"

namespace game {

void HandleAnimation::reflect(engine::Reflector& r) {
    r.field("knife", knife);
    r.op("CompleteStawberry1", this, &HandleAnimation::CompleteStawberry1);
    r.op("CompleteStawberry3", this, &HandleAnimation::CompleteStawberry3);
    r.op("CompleteCherry7", this, &HandleAnimation::CompleteCherry7);
    r.op("CompleteCherry6", this, &HandleAnimation::CompleteCherry6);
    r.op("CompleteCherry5", this, &HandleAnimation::CompleteCherry5);
    r.op("CompleteCherry1", this, &HandleAnimation::CompleteCherry1);
    r.op("CompleteCherry3", this, &HandleAnimation::CompleteCherry3);
    r.op("CompleteBanana1", this, &HandleAnimation::CompleteBanana1);
    r.op("CompleteBanana2", this, &HandleAnimation::CompleteBanana2);
    r.op("Mango1", this, &HandleAnimation::Mango1);
    r.op("Mango2", this, &HandleAnimation::Mango2);
    r.op("CompleteGrapes", this, &HandleAnimation::CompleteGrapes);
    r.op("CompleteMulberyLeaf", this, &HandleAnimation::CompleteMulberyLeaf);
    r.op("CompleteMulbery1", this, &HandleAnimation::CompleteMulbery1);
    r.op("CompleteMulbery2", this, &HandleAnimation::CompleteMulbery2);
    r.op("PlateArrival", this, &HandleAnimation::PlateArrival);
    r.op("HandleDragOnPlateArrival", this, &HandleAnimation::HandleDragOnPlateArrival);
    r.op("CompleteSugar", this, &HandleAnimation::CompleteSugar);
    r.op("CompleteIce", this, &HandleAnimation::CompleteIce);
}

}  // namespace game
