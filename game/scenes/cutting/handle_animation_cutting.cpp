#include <string_view>

#include "game/drop/handle_collision.h"
#include "game/input/drag.h"
#include "game/scenes/cutting/handle_animation.h"
#include "game/scenes/cutting/knife_collider.h"
#include "platform/anim/animator.h"
#include "platform/motion/tweens.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

namespace {
// The knife leaves to the left, off the board, and the plate comes to rest where it was.
constexpr float kKnifeGoneX = -1053;
constexpr float kPlateArrivedWorldX = -6.2f;
constexpr float kKnifeLeaves = 1.0f;
constexpr float kPlateArrives = 1.0f;
}  // namespace

void HandleAnimation::knifeBack() {
    engine::GameObject& k = knife.get();
    imageOf(k).setEnabled(true);
    colliderOf(k).setEnabled(true);
}

void HandleAnimation::knifeAway() {
    slideLocalX(*this, knife.get(), kKnifeGoneX, kKnifeLeaves, "PlateArrival");
}

// A cut piece keeps the pose its clip left it in, and loses what it needed while whole: its
// clip and, where it has them, a knife component and the drop target that took the bowl.
void HandleAnimation::settle(std::string_view piece, Leaves leaves) {
    engine::GameObject& p = find(piece);
    removeComponent(animationOf(p));
    if (leaves.knife)
        if (auto* k = p.tryGet<knifeCollider>()) removeComponent(*k);
    if (leaves.dropTarget) removeComponent(p.get<HandleCollision>());
}

void HandleAnimation::CompleteStawberry1() {
    knifeBack();
    if (exists("stawbery1")) {
        settle("stawbery1", {.dropTarget = true});
        colliderOf(find("stawbery2")).setEnabled(true);
    }
    // The instruction comes back for the second cut; pressing the knife hides it again.
    if (exists("pick_knife_cut_fruit")) imageOf(find("pick_knife_cut_fruit")).setEnabled(true);
}

void HandleAnimation::CompleteStawberry3() {
    engine::GameObject& k = knife.get();
    k.setActive(true);
    imageOf(k).setEnabled(false);
    colliderOf(k).setEnabled(false);
    colliderOf(find("stawbery2")).setEnabled(false);
    if (exists("stawbery3")) settle("stawbery3", {.dropTarget = true});
    // The slide started below outlives this component and still brings the plate.
    removeComponent(*this);
    knifeAway();
}

void HandleAnimation::CompleteCherry7() {
    knifeBack();
    if (exists("Cherry7")) {
        settle("Cherry7", {.knife = true});
        colliderOf(find("Cherry6")).setEnabled(true);
    }
}

void HandleAnimation::CompleteCherry6() {
    knifeBack();
    if (exists("Cherry6")) {
        settle("Cherry6", {.knife = true});
        colliderOf(find("Cherry5")).setEnabled(true);
    }
}

// Two pieces fall at this cut; the other one's clip arms the next piece.
void HandleAnimation::CompleteCherry5() {
    knifeBack();
    if (exists("Cherry5")) settle("Cherry5", {.knife = true});
}

void HandleAnimation::CompleteCherry1() {
    knifeBack();
    if (exists("Cherry1")) {
        settle("Cherry1", {.knife = true});
        colliderOf(find("Cherry2")).setEnabled(true);
    }
}

void HandleAnimation::CompleteCherry3() {
    knifeBack();
    if (exists("Cherry3")) settle("Cherry3", {.knife = true, .dropTarget = true});
    knifeAway();
}

void HandleAnimation::CompleteBanana1() {
    knifeBack();
    if (exists("Banana1")) {
        removeComponent(animationOf(find("Banana1")));
        colliderOf(find("Banana2")).setEnabled(true);
    }
}

void HandleAnimation::CompleteBanana2() {
    knifeBack();
    if (!exists("Banana3")) return;
    removeComponent(animationOf(find("Banana3")));
    knifeAway();
}

// Halfway through the mango's cut: the whole mango opens into its two halves.
void HandleAnimation::Mango1() {
    remove(find("kmango1"));
    remove(find("kmango11"));
    imageOf(find("kmango6")).setEnabled(true);
    imageOf(find("kmango7")).setEnabled(true);
}

// The end of the mango's cut: the halves become the cut mango; the cut picture stays, without
// its picture, until the plate has come.
void HandleAnimation::Mango2() {
    remove(find("kmango6"));
    remove(find("kmango7"));
    engine::GameObject& picture = find("knifemango");
    removeComponent(animationOf(picture));
    removeComponent(imageOf(picture));
    imageOf(find("kmango8")).setEnabled(true);
    knifeAway();
}

void HandleAnimation::CompleteGrapes() {
    knife.get().setActive(false);
    if (exists("Grapesleaf")) removeComponent(animationOf(find("Grapesleaf")));
    knifeAway();
}

void HandleAnimation::CompleteMulberyLeaf() {
    knifeBack();
    removeComponent(animationOf(find("mulberryleaf")));
    colliderOf(find("mulberry1")).setEnabled(true);
}

void HandleAnimation::CompleteMulbery1() {
    knifeBack();
    removeComponent(animationOf(find("mulberry1")));
    colliderOf(find("mulberry2")).setEnabled(true);
}

void HandleAnimation::CompleteMulbery2() {
    knifeBack();
    removeComponent(animationOf(find("mulberry2")));
    knifeAway();
}

void HandleAnimation::PlateArrival() {
    remove(knife.get());
    textOf(find("Drop_plate")).setEnabled(true);
    slideWorldX(*this, find("plate"), kPlateArrivedWorldX, kPlateArrives,
                "HandleDragOnPlateArrival");
}

// Only the chosen fruit's group is ever shown, so the first group found tells the fruit. The
// mulberry is told by its first piece.
void HandleAnimation::HandleDragOnPlateArrival() {
    struct First {
        std::string_view found;
        std::string_view piece;
    };
    static constexpr First kFirsts[] = {
        {"Stawbery", "stawbery1"}, {"Cherry", "Cherry7"}, {"Banana", "Banana1"},
        {"Mango", "kmango8"},      {"Grapes", "Grape"},   {"mulberry1", "mulberry1"},
    };
    for (const First& first : kFirsts) {
        if (!exists(first.found)) continue;
        engine::GameObject& piece = find(first.piece);
        colliderOf(piece).setEnabled(true);
        piece.add<Drag>();
        if (first.found == "Mango") remove(find("knifemango"));
        return;
    }
}

}  // namespace game
