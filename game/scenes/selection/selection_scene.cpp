#include "game/scenes/selection/selection_scene.h"

#include "game/scenes/selection/selection_fruits.h"
#include "game/state/general_script.h"
#include "game/state/stage_names.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_emitter.h"
#include "platform/motion/motion.h"
#include "platform/motion/tweens.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace game {

void SelectionScene::reflect(engine::Reflector& r) {
    r.op("HandleColliderEnable", this, &SelectionScene::HandleColliderEnable);
    r.op("HandleColliderDisable", this, &SelectionScene::HandleColliderDisable);
    r.op("Handlebowlitems", this, &SelectionScene::Handlebowlitems);
    r.op("ArrivalNextBtn", this, &SelectionScene::ArrivalNextBtn, engine::Visibility::Private);
    r.op("NextBtnReached", this, &SelectionScene::NextBtnReached, engine::Visibility::Private);
    r.op("NextScene", this, &SelectionScene::NextScene);
}

// The pieces' hint motions and the arrows start as the scene content gives them.
void SelectionScene::Start() {
    gameState(world()).level = scenes::kSelectionLevel;
}

// Every bowl picture sits on the same spot, so until its piece lands a target shows nothing,
// or, while its own piece is held, a faint "put it here" shadow of just that one.
namespace {
constexpr float kLandingShadow = 0.3f;
}

void SelectionScene::HandleColliderEnable(engine::GameObject& obj) {
    const std::string target = bowlTargetOf(obj.name());
    if (!exists(target)) return;
    engine::GameObject& bowl = find(target);
    colliderOf(bowl).setEnabled(true);
    imageOf(bowl).setWhiteAlpha(kLandingShadow);
}

void SelectionScene::HandleColliderDisable(engine::GameObject& obj) {
    const std::string target = bowlTargetOf(obj.name());
    if (!exists(target)) return;
    engine::GameObject& bowl = find(target);
    // A target that already took its piece closed itself and keeps its picture.
    if (colliderOf(bowl).enabled()) imageOf(bowl).setWhiteAlpha(0);
    colliderOf(bowl).setEnabled(false);
}

void SelectionScene::removeIfPresent(const std::string& name) {
    if (exists(name)) remove(find(name));
}

void SelectionScene::Handlebowlitems(engine::GameObject& bowlitem) {
    const SelectionFruit* fruit = fruitOfPiece(bowlitem.name());
    if (!fruit) return;

    // The pieces stopped when this one was picked up; the ones still on the table move again.
    for (const auto& piece : fruit->pieces)
        if (piece != bowlitem.name() && exists(piece)) hintMotionOf(find(piece)).setEnabled(true);
    particlesOf(find("starpar2")).play();
    ObservedField<int>& counter = bowlCounterOf(gameState(world()), *fruit);
    counter += 1;
    remove(bowlitem);

    // The first piece chooses the fruit: the others stay in view but can no longer be taken.
    // From the second piece on their targets are already gone and this changes nothing.
    for (const auto& otherId : fruit->othersInOrder) {
        const SelectionFruit& other = selectionFruit(otherId);
        for (const auto& piece : other.pieces) removeIfPresent(bowlTargetOf(piece));
        for (const auto& piece : other.pieces) {
            engine::GameObject& o = find(piece);
            colliderOf(o).setEnabled(false);
            hintMotionOf(o).setEnabled(false);
        }
    }

    const int complete = static_cast<int>(fruit->pieces.size());
    if (counter <= complete - 1) {
        engine::GameObject& arrow = find("bbowlarrow");
        imageOf(arrow).setEnabled(false);
        animationOf(arrow).switchOff();
    }
    if (counter != complete) return;

    removeIfPresent("bbowlarrow");
    removeIfPresent("Arrow");
    gameState(world()).selecteditem = fruit->identifier;
    ArrivalNextBtn();
}

void SelectionScene::ArrivalNextBtn() {
    soundOf(find("bg")).play();
    slideLocalY(*this, find("next"), -139, 1, "NextBtnReached");
}

// Taps only count once the button has come to rest, so a child cannot skip ahead mid-slide.
void SelectionScene::NextBtnReached() {
    buttonOf(find("next")).setEnabled(true);
}

void SelectionScene::NextScene() {
    keepAcrossScenes(find("bgsound"));
    loadScene(scenes::kCuttingScene);
}

}  // namespace game
