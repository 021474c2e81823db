#include <string>
#include <vector>

#include "game/guide/scene_moves.h"
#include "game/scenes/topping/rules.h"
#include "game/state/access_settings.h"
#include "platform/scene/world.h"

namespace game::guide {

namespace {

std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// The glass shown is the one the juice scene stored.
std::string shownGlass(const engine::World& world) {
    for (const char* name : {"glass1back", "glass2back", "glass3back", "glass4back"})
        if (world.exists(name)) return name;
    return "glass1back";
}

}  // namespace

// Each panel's buttons go off once one of them is chosen, so whichever kind, topping and straw
// the child took, only the next panel's buttons are left to press.
void toppingMoves(const engine::World& world, const Choices& choices, Candidates& out) {
    const bool biscuit = choices.topping.rfind("biscuit", 0) == 0;
    const std::string number = choices.topping.substr(biscuit ? 7 : 5);
    out.push_back(tap(biscuit ? "Biscuit" : "Icecream"));
    out.push_back(tap(biscuit ? "Icecream" : "Biscuit"));
    for (const std::string& b : preferredFirst(numbered("Biscuit", 5), "Biscuit" + number))
        out.push_back(tap(b));
    for (const std::string& c : preferredFirst(numbered("Cream", 5), "Cream" + number))
        out.push_back(tap(c));
    for (const std::string& s :
         preferredFirst(numbered("Straw", 5), "Straw" + std::to_string(choices.straw)))
        out.push_back(tap(s));
    // Every frame the finger stays on the glass is one sip; the arrow goes when it is empty.
    // Where taps drink, tapping again and again is the move, and what the hand shows.
    Candidate drink;
    drink.move.gesture =
        readAccessSettings(world.store()).tapDrinking ? Gesture::Tap : Gesture::Hold;
    drink.move.item = shownGlass(world);
    drink.move.holdSeconds = 30;
    drink.move.holdDone = [](const engine::World& w) { return !w.exists("GlassArrow"); };
    drink.when = [](const engine::World& w) { return w.exists("GlassArrow"); };
    out.push_back(std::move(drink));
    out.push_back(tap("Replay"));
}

}  // namespace game::guide
