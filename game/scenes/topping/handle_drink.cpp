#include "game/scenes/topping/handle_drink.h"

#include <algorithm>

#include "game/scenes/topping/topping.h"
#include "game/state/access_settings.h"
#include "game/state/general_script.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace game {

// Drinking follows the record, not the finger: while it says "yes" and the replay button is
// still off, every frame is one sip.
void HandleDrink::Update() {
    const bool held = gameState(world()).Startdrink == "yes";
    if (!held && sipsAhead_ == 0) return;
    if (buttonOf(find("Replay")).enabled()) return;
    find("Canvas").get<Topping>().Drinking1();
    // The last sip finished the drink, which switched this glass off and sounds the finish.
    if (!enabled()) {
        sipsAhead_ = 0;
        return;
    }
    if (!held && sipsAhead_ > 0 && --sipsAhead_ == 0) showDrinkPrompt();
}

bool HandleDrink::isToppingGlass() const {
    if (gameState(world()).level != "topping") return false;
    const std::string& name = gameObject().name();
    return name == "glass1back" || name == "glass2back" || name == "glass3back" ||
           name == "glass4back";
}

void HandleDrink::OnMouseDown() {
    ActionDownEvent.raise();
    if (exists("Start_drink")) imageOf(find("Start_drink")).setEnabled(false);
    gameState(world()).Startdrink = "yes";
    if (!isToppingGlass()) return;
    if (exists("GlassArrow")) imageOf(find("GlassArrow")).setEnabled(false);
    engine::AudioSource& sip = soundOf(find("Glass"));
    if (!sip.isPlaying()) sip.play();
}

void HandleDrink::OnMouseUp() {
    ActionUpEvent.raise();
    gameState(world()).Startdrink = "no";
    if (!isToppingGlass()) return;
    if (readAccessSettings(world().store()).tapDrinking) {
        sipsAhead_ = std::min(sipsAhead_ + kSipsPerTap, kMostSipsAhead);
        return;
    }
    showDrinkPrompt();
}

void HandleDrink::showDrinkPrompt() {
    if (exists("Start_drink")) imageOf(find("Start_drink")).setEnabled(true);
    engine::AudioSource& sip = soundOf(find("Glass"));
    if (sip.isPlaying()) sip.stop();
    if (exists("GlassArrow")) imageOf(find("GlassArrow")).setEnabled(true);
}

}  // namespace game
