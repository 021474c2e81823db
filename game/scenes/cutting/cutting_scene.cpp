/*
 * Runs the fixed steps of the cutting stage. Start sets the level and shows what belongs to the
 * chosen fruit, and the later public steps wait for a call from outside the class. KnifeArrival
 * and ArrivalNextBtn each begin a slide and pass the name of the method that finishes the step, so
 * those strings have to stay equal to the names registered in reflect.
 */
#include "game/scenes/cutting/cutting_scene.h"

#include <string_view>

#include "game/state/general_script.h"
#include "game/state/stage_names.h"
#include "platform/audio/audio_source.h"
#include "platform/motion/tweens.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace game {

void CuttingScene::reflect(engine::Reflector& r) {
    r.field("stawberry", stawberry);
    r.field("cherry", cherry);
    r.field("banana", banana);
    r.field("mango", mango);
    r.field("grapes", grapes);
    r.field("mulberry", mulberry);
    r.field("bowlstawberry", bowlstawberry);
    r.field("bowlcherry", bowlcherry);
    r.field("bowlbanana", bowlbanana);
    r.field("bowlmango", bowlmango);
    r.field("bowlgrapes", bowlgrapes);
    r.field("bowlmulberry", bowlmulberry);
    r.field("plate", plate);
    r.field("platestawberry", platestawberry);
    r.field("platecherry", platecherry);
    r.field("platebanana", platebanana);
    r.field("platemango", platemango);
    r.field("plategrapes", plategrapes);
    r.field("platemulberry", platemulberry);
    r.field("knife", knife);
    r.op("HandlebowlItems", this, &CuttingScene::HandlebowlItems, engine::Visibility::Private);
    r.op("KnifeArrival", this, &CuttingScene::KnifeArrival);
    r.op("KnifeArrivalComplete", this, &CuttingScene::KnifeArrivalComplete,
         engine::Visibility::Private);
    r.op("ArrivalNextBtn", this, &CuttingScene::ArrivalNextBtn);
    r.op("HandleNextBtn", this, &CuttingScene::HandleNextBtn, engine::Visibility::Private);
    r.op("NextScene", this, &CuttingScene::NextScene);
}

void CuttingScene::Start() {
    // Drag looks up its press and release rules by this level, so dragging in this scene depends
    // on it being set.
    gameState(world()).level = scenes::kCuttingLevel;
    HandlebowlItems();
}

void CuttingScene::HandlebowlItems() {
    struct Fruit {
        std::string_view id;
        engine::ObjectRef CuttingScene::*bowl;
        engine::ObjectRef CuttingScene::*group;
        engine::ObjectRef CuttingScene::*slots;
    };
    // The table is static and shared, so it holds member pointers, which this->* resolves on the
    // current controller. An id has to equal selecteditem letter for letter: "stawberry" shows its
    // bowl, group and slots, while "strawberry" or an empty choice matches no row and shows
    // nothing.
    static constexpr Fruit kFruits[] = {
        {"stawberry", &CuttingScene::bowlstawberry, &CuttingScene::stawberry,
         &CuttingScene::platestawberry},
        {"cherry", &CuttingScene::bowlcherry, &CuttingScene::cherry, &CuttingScene::platecherry},
        {"banana", &CuttingScene::bowlbanana, &CuttingScene::banana, &CuttingScene::platebanana},
        {"mango", &CuttingScene::bowlmango, &CuttingScene::mango, &CuttingScene::platemango},
        {"grapes", &CuttingScene::bowlgrapes, &CuttingScene::grapes, &CuttingScene::plategrapes},
        {"mulberry", &CuttingScene::bowlmulberry, &CuttingScene::mulberry,
         &CuttingScene::platemulberry},
    };
    const std::string& chosen = gameState(world()).selecteditem;
    for (const Fruit& fruit : kFruits) {
        if (chosen != fruit.id) continue;
        (this->*fruit.bowl).get().setActive(true);
        (this->*fruit.group).get().setActive(true);
        (this->*fruit.slots).get().setActive(true);
        return;
    }
}

// Brings out the plate and the knife prompt, then slides in a temporary knife picture. The prompt
// stays on until cuttingPress hides it when the real knife is picked up.
void CuttingScene::KnifeArrival() {
    plate.get().setActive(true);
    imageOf(find("pick_knife_cut_fruit")).setEnabled(true);
    slideLocalX(*this, find("tempknife"), kKnifeArrivedX, 0.5f, "KnifeArrivalComplete");
}

void CuttingScene::KnifeArrivalComplete() {
    // The temporary picture goes before the real knife is activated, so the player is not left
    // with two.
    remove(find("tempknife"));
    engine::GameObject& k = knife.get();
    k.setActive(true);
    colliderOf(k).setEnabled(true);
    // The cherry, banana and mango have their first piece armed already.
    if (exists("Stawbery")) colliderOf(find("stawbery1")).setEnabled(true);
    if (exists("Grape")) colliderOf(find("Grape")).setEnabled(true);
    // The name tested and the piece armed can differ: when "Mulberry" is there, "mulberryleaf"
    // gets its collider.
    if (exists("Mulberry")) colliderOf(find("mulberryleaf")).setEnabled(true);
}

void CuttingScene::ArrivalNextBtn() {
    soundOf(find("youdidit_sound")).play();
    slideLocalY(*this, find("next"), kNextButtonY, 1.0f, "HandleNextBtn");
}

// Reached through the name given to the slide, so this code does not make the button pressable
// while it is still on its way.
void CuttingScene::HandleNextBtn() {
    buttonOf(find("next")).setEnabled(true);
}

void CuttingScene::NextScene() {
    // Has to come before loadScene, so that "bgsound" is already marked to be kept when this scene
    // is replaced.
    keepAcrossScenes(find("bgsound"));
    loadScene(scenes::kJuicemaking);
}

}  // namespace game
