// The glass choice, opening the jug, filling the glass and the way on to the topping scene.
#include "game/drop/handle_collision.h"
#include "game/input/drag.h"
#include "game/scenes/juice/juice_fruits.h"
#include "game/scenes/juice/juicemaking.h"
#include "game/state/general_script.h"
#include "game/state/stage_names.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_emitter.h"
#include "platform/motion/tweens.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

// Records the chosen glass and moves the scene on to opening the jug. The button's name does
// double duty: it finds the sound to play and selects the matching glass.
void Juicemaking::HandleGlassBtn(engine::GameObject& glass) {
    removeNamed("Select_glass");
    removeNamed("glassgridarrow");
    // The cap's picture has been enabled since the milk step; only the choice of a glass makes it
    // tappable.
    buttonOf(find("blander2cap")).setEnabled(true);
    soundOf(find(glass.name())).play();
    if (exists("blander2caparrow")) {
        engine::GameObject& arrow = find("blander2caparrow");
        imageOf(arrow).setEnabled(true);
        animationOf(arrow).switchOn();
    }
    const std::string_view names[] = {"glass1", "glass2", "glass3", "glass4"};
    engine::ObjectRef* glasses[] = {&glass1, &glass2, &glass3, &glass4};
    for (int i = 0; i < 4; ++i) {
        if (glass.name() != names[i]) continue;
        // "glass3" matches at i = 2, so the state keeps "glass3" and the glass3 reference is
        // shown. All four buttons then go off, so no second glass can be picked while the panel
        // slides away.
        gameState(world()).glass = std::string(names[i]);
        glasses[i]->get().setActive(true);
        for (std::string_view name : names) buttonOf(find(name)).setEnabled(false);
        break;
    }
    if (exists("Open_jug_cap")) textOf(find("Open_jug_cap")).setEnabled(true);
    slideLocalX(*this, find("Glassgrid"), -1118, 1, "GlassGridGone");
}

void Juicemaking::GlassGridGone() {
    removeNamed("Glassgrid");
}

// The child opens the jug: it can now be dragged onto the glass, which its own drop target
// recognises.
void Juicemaking::HandleJugBtn() {
    // The cap is removed just below, so a second call stops here. Without this test the jug would
    // be given Drag and HandleCollision twice.
    if (!exists("blander2cap")) return;
    removeNamed("blander2caparrow");
    removeNamed("blander2cap");
    setImage("blander1juicecap", true);
    engine::GameObject& jug = find("blander1jug");
    colliderOf(jug).setEnabled(true);
    jug.add<Drag>();
    jug.add<HandleCollision>();
    removeNamed("Open_jug_cap");
    if (exists("Fill_Glass_with_Shake")) textOf(find("Fill_Glass_with_Shake")).setEnabled(true);
}

// The test for the juice also covers an unknown fruit, where row is null and no stream plays. The
// filling steps are scheduled in either case.
void Juicemaking::Filling1() {
    const juice::PourRow* row = juice::pourRow(gameState(world()).selecteditem.get());
    if (row && exists(row->jugJuice)) find(row->particles).get<engine::ParticleEmitter>().play();
    invoke("Filling2", 0.5);
}

// One filling step. Once the glass is full every later step finds it full again and calls
// ArrivalNextBtn once more; only the first of those calls sparkles.
void Juicemaking::Filling2() {
    if (const juice::PourRow* row = juice::pourRow(gameState(world()).selecteditem.get())) {
        engine::GameObject& glassJuice = find(row->glassJuice);
        const engine::Vec3 g = glassJuice.localScale();
        // Height grows by 0.03 a step, so a glass starting at 0 takes 32 steps to reach 0.96 and
        // pass the limit. Width grows by only 0.02, hence the final snap to 1 in both directions.
        // The jug's juice shrinks by the same amounts.
        if (g.y < 0.95f) {
            glassJuice.setLocalScale({g.x + 0.02f, g.y + 0.03f, 1});
            engine::GameObject& jugJuiceObject = find(row->jugJuice);
            const engine::Vec3 j = jugJuiceObject.localScale();
            jugJuiceObject.setLocalScale({j.x - 0.02f, j.y - 0.03f, 1});
        } else {
            glassJuice.setLocalScale({1, 1, 1});
            // Later steps come through this branch again, when the jug is already gone;
            // removeNamed accepts that.
            removeNamed("jugblander1");
            setImage("tempjug", true);
            setImage("tempjugcap", true);
            ArrivalNextBtn();
        }
    }
    invoke("Filling2", 0.1);
}

void Juicemaking::ArrivalNextBtn() {
    if (countArrivalbtn == 0) {
        engine::GameObject& sparkle = find("Glass");
        soundOf(sparkle).play();
        particlesOf(sparkle).play();
        ++countArrivalbtn;
    }
    // Lies outside the count test, so every call asks for the slide again. The button becomes
    // tappable in HandleNextBtn, once a slide has ended.
    slideLocalY(*this, find("next"), 121, 1, "HandleNextBtn");
}

void Juicemaking::HandleNextBtn() {
    buttonOf(find("next")).setEnabled(true);
}

void Juicemaking::NextScene() {
    // Has to be marked before the load, or the music object would go with this scene.
    keepAcrossScenes(find("bgsound"));
    loadScene(scenes::kTopping);
}

}  // namespace game
