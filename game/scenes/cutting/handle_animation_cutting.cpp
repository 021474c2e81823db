#include <string_view>

#include "game/clips/handle_animation.h"
#include "game/drop/handle_collision.h"
#include "game/input/drag.h"
#include "game/scenes/cutting/knife_collider.h"
#include "game/scenes/cutting/rules.h"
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

// What a settled piece loses besides its clip.
struct Leaves {
    bool knife = false;
    bool dropTarget = false;
};

void knifeBack(HandleAnimation& a) {
    engine::GameObject& k = a.knife.get();
    imageOf(k).setEnabled(true);
    colliderOf(k).setEnabled(true);
}

void knifeAway(HandleAnimation& a) {
    slideLocalX(a, a.knife.get(), kKnifeGoneX, kKnifeLeaves, "PlateArrival");
}

// A cut piece keeps the pose its clip left it in, and loses what it needed while whole: its
// clip and, where it has them, a knife component and the drop target that took the bowl.
void settle(HandleAnimation& a, std::string_view piece, Leaves leaves) {
    engine::GameObject& p = a.find(piece);
    a.removeComponent(animationOf(p));
    if (leaves.knife)
        if (auto* k = p.tryGet<knifeCollider>()) a.removeComponent(*k);
    if (leaves.dropTarget) a.removeComponent(p.get<HandleCollision>());
}

void CompleteStawberry1(HandleAnimation& a) {
    knifeBack(a);
    if (a.exists("stawbery1")) {
        settle(a, "stawbery1", {.dropTarget = true});
        colliderOf(a.find("stawbery2")).setEnabled(true);
    }
    // The instruction comes back for the second cut; pressing the knife hides it again.
    if (a.exists("pick_knife_cut_fruit")) imageOf(a.find("pick_knife_cut_fruit")).setEnabled(true);
}

void CompleteStawberry3(HandleAnimation& a) {
    engine::GameObject& k = a.knife.get();
    k.setActive(true);
    imageOf(k).setEnabled(false);
    colliderOf(k).setEnabled(false);
    colliderOf(a.find("stawbery2")).setEnabled(false);
    if (a.exists("stawbery3")) settle(a, "stawbery3", {.dropTarget = true});
    // The slide started below outlives this component and still brings the plate.
    a.removeComponent(a);
    knifeAway(a);
}

void CompleteCherry7(HandleAnimation& a) {
    knifeBack(a);
    if (a.exists("Cherry7")) {
        settle(a, "Cherry7", {.knife = true});
        colliderOf(a.find("Cherry6")).setEnabled(true);
    }
}

void CompleteCherry6(HandleAnimation& a) {
    knifeBack(a);
    if (a.exists("Cherry6")) {
        settle(a, "Cherry6", {.knife = true});
        colliderOf(a.find("Cherry5")).setEnabled(true);
    }
}

// Two pieces fall at this cut; the other one's clip arms the next piece.
void CompleteCherry5(HandleAnimation& a) {
    knifeBack(a);
    if (a.exists("Cherry5")) settle(a, "Cherry5", {.knife = true});
}

void CompleteCherry1(HandleAnimation& a) {
    knifeBack(a);
    if (a.exists("Cherry1")) {
        settle(a, "Cherry1", {.knife = true});
        colliderOf(a.find("Cherry2")).setEnabled(true);
    }
}

void CompleteCherry3(HandleAnimation& a) {
    knifeBack(a);
    if (a.exists("Cherry3")) settle(a, "Cherry3", {.knife = true, .dropTarget = true});
    knifeAway(a);
}

void CompleteBanana1(HandleAnimation& a) {
    knifeBack(a);
    if (a.exists("Banana1")) {
        a.removeComponent(animationOf(a.find("Banana1")));
        colliderOf(a.find("Banana2")).setEnabled(true);
    }
}

void CompleteBanana2(HandleAnimation& a) {
    knifeBack(a);
    if (!a.exists("Banana3")) return;
    a.removeComponent(animationOf(a.find("Banana3")));
    knifeAway(a);
}

// Halfway through the mango's cut: the whole mango opens into its two halves.
void Mango1(HandleAnimation& a) {
    a.remove(a.find("kmango1"));
    a.remove(a.find("kmango11"));
    imageOf(a.find("kmango6")).setEnabled(true);
    imageOf(a.find("kmango7")).setEnabled(true);
}

// The end of the mango's cut: the halves become the cut mango; the cut picture stays, without
// its picture, until the plate has come.
void Mango2(HandleAnimation& a) {
    a.remove(a.find("kmango6"));
    a.remove(a.find("kmango7"));
    engine::GameObject& picture = a.find("knifemango");
    a.removeComponent(animationOf(picture));
    a.removeComponent(imageOf(picture));
    imageOf(a.find("kmango8")).setEnabled(true);
    knifeAway(a);
}

void CompleteGrapes(HandleAnimation& a) {
    a.knife.get().setActive(false);
    if (a.exists("Grapesleaf")) a.removeComponent(animationOf(a.find("Grapesleaf")));
    knifeAway(a);
}

void CompleteMulberyLeaf(HandleAnimation& a) {
    knifeBack(a);
    a.removeComponent(animationOf(a.find("mulberryleaf")));
    colliderOf(a.find("mulberry1")).setEnabled(true);
}

void CompleteMulbery1(HandleAnimation& a) {
    knifeBack(a);
    a.removeComponent(animationOf(a.find("mulberry1")));
    colliderOf(a.find("mulberry2")).setEnabled(true);
}

void CompleteMulbery2(HandleAnimation& a) {
    knifeBack(a);
    a.removeComponent(animationOf(a.find("mulberry2")));
    knifeAway(a);
}

void PlateArrival(HandleAnimation& a) {
    a.remove(a.knife.get());
    textOf(a.find("Drop_plate")).setEnabled(true);
    slideWorldX(a, a.find("plate"), kPlateArrivedWorldX, kPlateArrives, "HandleDragOnPlateArrival");
}

// Only the chosen fruit's group is ever shown, so the first group found tells the fruit. The
// mulberry is told by its first piece.
void HandleDragOnPlateArrival(HandleAnimation& a) {
    struct First {
        std::string_view found;
        std::string_view piece;
    };
    static constexpr First kFirsts[] = {
        {"Stawbery", "stawbery1"}, {"Cherry", "Cherry7"}, {"Banana", "Banana1"},
        {"Mango", "kmango8"},      {"Grapes", "Grape"},   {"mulberry1", "mulberry1"},
    };
    for (const First& first : kFirsts) {
        if (!a.exists(first.found)) continue;
        engine::GameObject& piece = a.find(first.piece);
        colliderOf(piece).setEnabled(true);
        piece.add<Drag>();
        if (first.found == "Mango") a.remove(a.find("knifemango"));
        return;
    }
}

}  // namespace

// Each ending by the name its clip calls it, in the order the clips of a round come to them.
void cuttingClipEndings(HandleAnimation& a, engine::Reflector& r) {
    const auto ending = [&](std::string_view name, void (*end)(HandleAnimation&)) {
        r.operation(
            {name, engine::Visibility::Public, false, [&a, end](engine::GameObject*) { end(a); }});
    };
    ending("CompleteStawberry1", CompleteStawberry1);
    ending("CompleteStawberry3", CompleteStawberry3);
    ending("CompleteCherry7", CompleteCherry7);
    ending("CompleteCherry6", CompleteCherry6);
    ending("CompleteCherry5", CompleteCherry5);
    ending("CompleteCherry1", CompleteCherry1);
    ending("CompleteCherry3", CompleteCherry3);
    ending("CompleteBanana1", CompleteBanana1);
    ending("CompleteBanana2", CompleteBanana2);
    ending("Mango1", Mango1);
    ending("Mango2", Mango2);
    ending("CompleteGrapes", CompleteGrapes);
    ending("CompleteMulberyLeaf", CompleteMulberyLeaf);
    ending("CompleteMulbery1", CompleteMulbery1);
    ending("CompleteMulbery2", CompleteMulbery2);
    ending("PlateArrival", PlateArrival);
    ending("HandleDragOnPlateArrival", HandleDragOnPlateArrival);
}

}  // namespace game
