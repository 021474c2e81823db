// Sugar, ice and milk, offered one at a time from the item panel; then the cap goes back on.
#include "game/input/drag.h"
#include "game/scenes/juice/juicemaking.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_emitter.h"
#include "platform/motion/tweens.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

namespace game {

void Juicemaking::HandleItemGrid() {
    slideLocalX(*this, find("ItemGrid"), -674, 1, "HandleItems");
}

void Juicemaking::HandleItems() {
    if (exists("Enter_Sugar_into_jug")) setImage("Enter_Sugar_into_jug", true);
    engine::GameObject& arrow = find("ItemGridarrow");
    imageOf(arrow).setEnabled(true);
    animationOf(arrow).switchOn();
    colliderOf(find("gridsugar")).setEnabled(true);
}

void Juicemaking::HandleSugar() {
    gridsugar.get().setActive(false);
    sugar.get().setActive(true);  // its pouring clip starts as it is shown
    soundOf(find("sugarcub1")).play();
    soundOf(sugar.get()).play();
}

void Juicemaking::HandleIce() {
    gridice.get().setActive(false);
    Animice.get().setActive(true);
    soundOf(find("bowlice")).play();
    soundOf(Animice.get()).play();
}

// The ice clip has ended (it has already shown the ice in the jug): the milk is offered.
void Juicemaking::HandleIce1() {
    Animice.get().setActive(false);
    if (exists("Enter_milk_into_jug")) setImage("Enter_milk_into_jug", true);
    setImage("tempice", true);
    setImage("tempbowlice", true);
    setImage("tempbowl1", true);
    setImage("ItemGridarrow", true);
    colliderOf(find("gridmilk")).setEnabled(true);
}

void Juicemaking::HandleMilk() {
    gridmilk.get().setActive(false);
    milk.get().setActive(true);
    soundOf(find("milksound")).play();
    soundOf(milk.get()).play();
    find("milkParticle").get<engine::ParticleEmitter>().play();
    invoke("jugmilk", 0.5);
}

// One growth step of the milk level. Not clamped: the last step may overshoot 1.
void Juicemaking::jugmilk() {
    engine::GameObject& level = find("jugmilk");
    const engine::Vec3 s = level.localScale();
    if (s.y < 1) {
        level.setLocalScale({s.x + 0.05f, s.y + 0.05f, 1});
        invoke("jugmilk", 0.2);
    } else {
        HandMilkParticles();
    }
}

// The milk is in: the panel leaves and the cap lying beside the jug is offered.
void Juicemaking::HandMilkParticles() {
    milk.get().setActive(false);
    setImage("tempgridmilk", true);
    removeNamed("ItemGridarrow");
    // Nothing waits for the panel: the cap hint shows as it starts to leave.
    slideLocalX(*this, find("ItemGrid"), -1118, 1);
    engine::GameObject& capArrow = find("blander1tempcaparrow");
    imageOf(capArrow).setEnabled(true);
    imageOf(capArrow).setWhiteAlpha(1);
    setImage("blander2cap", true);  // still fully transparent until the cap is put back
    animationOf(capArrow).switchOn();
    engine::GameObject& restingCap = find("blander1tempcap");
    colliderOf(restingCap).setEnabled(true);
    restingCap.add<Drag>();
    engine::GameObject& jugArrow = find("blander1caparrow");
    imageOf(jugArrow).setWhiteAlpha(1);
    imageOf(jugArrow).setEnabled(false);
}

}  // namespace game
