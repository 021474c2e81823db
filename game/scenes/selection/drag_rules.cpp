#include "game/input/drag.h"
#include "game/scenes/selection/rules.h"
#include "game/scenes/selection/selection_fruits.h"
#include "game/scenes/selection/selection_scene.h"
#include "game/state/general_script.h"
#include "platform/anim/animator.h"
#include "platform/motion/motion.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace game {

namespace {

// While a piece is held the bowl arrow shows the way; the arrow at the fruits has done its job.
void showBowlArrow(Drag& drag) {
    engine::GameObject& bowlArrow = drag.find("bbowlarrow");
    imageOf(bowlArrow).setEnabled(true);
    animationOf(bowlArrow).switchOn();
    engine::GameObject& fruitArrow = drag.find("Arrow");
    imageOf(fruitArrow).setEnabled(false);
    animationOf(fruitArrow).switchOff();
}

void hideBowlArrow(Drag& drag) {
    engine::GameObject& bowlArrow = drag.find("bbowlarrow");
    imageOf(bowlArrow).setEnabled(false);
    animationOf(bowlArrow).switchOff();
}

// Everything on the table stands still while one piece is held, so the child's eye stays on it.
void HandleSelectionSceneMouseDown(Drag& drag) {
    for (const auto& piece : selectionPieces())
        if (drag.exists(piece)) hintMotionOf(drag.find(piece)).setEnabled(false);
}

void HandleSelectionSceneMouseUp(Drag& drag) {
    if (gameState(drag.world()).stawberrycount == 0 &&
        gameState(drag.world()).otheritemcount == 0) {
        for (const auto& piece : selectionPieces()) hintMotionOf(drag.find(piece)).setEnabled(true);
        return;
    }
    // A fruit with a piece in the bowl has a piece missing; only that fruit comes back to life.
    for (const auto& fruit : selectionFruits()) {
        bool complete = true;
        for (const auto& piece : fruit.pieces) complete = complete && drag.exists(piece);
        if (complete) continue;
        for (const auto& piece : fruit.pieces)
            if (drag.exists(piece)) hintMotionOf(drag.find(piece)).setEnabled(true);
    }
}

SelectionScene& controller(Drag& drag) {
    return drag.find("Canvas").get<SelectionScene>();
}

}  // namespace

void selectionPress(Drag& drag) {
    if (drag.exists("Textmainmenu")) drag.remove(drag.find("Textmainmenu"));
    HandleSelectionSceneMouseDown(drag);
    controller(drag).HandleColliderEnable(drag.gameObject());
    // Only one counter ever grows, so the other one always passes its test and the arrows are
    // switched twice; the second time changes nothing.
    if (gameState(drag.world()).stawberrycount <= 2) showBowlArrow(drag);
    if (gameState(drag.world()).otheritemcount <= 1) showBowlArrow(drag);
}

void selectionRelease(Drag& drag) {
    HandleSelectionSceneMouseUp(drag);
    controller(drag).HandleColliderDisable(drag.gameObject());
    if (gameState(drag.world()).stawberrycount <= 2) hideBowlArrow(drag);
    if (gameState(drag.world()).otheritemcount <= 1) hideBowlArrow(drag);
}

}  // namespace game
