#include <string>
#include <vector>

#include "game/guide/scene_moves.h"
#include "game/scenes/juice/rules.h"
#include "game/state/general_script.h"
#include "game/state/stage_names.h"
#include "platform/scene/world.h"

namespace game::guide {

namespace {

// The plate's pieces in the order the jug takes them.
const std::vector<std::string>& platePieces() {
    static const std::vector<std::string> pieces{
        "platestawberry1", "platestawberry2", "platestawberry3", "platecherry7", "platecherry6",
        "platecherry5",    "platecherry1",    "platecherry2",    "platecherry3", "platebanana3",
        "platebanana2",    "platebanana1",    "platemango",      "plategrapes",  "platemulberry1",
        "platemulberry2",  "platemulberry3"};
    return pieces;
}

std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

}  // namespace

// The blender panel's buttons answer while it is still sliding in off-screen; the choice
// counts once the panel has come to rest and armed its machines.
void juiceMoves(const engine::World& world, const Choices& choices, Candidates& out) {
    auto panelAtRest = [](const engine::World& w) {
        return gameState(w).level == scenes::kJuiceLevel && colliderOn(w, "gridBlendermachine1");
    };
    for (const std::string& machine :
         preferredFirst(numbered("gridBlendermachine", 3),
                        "gridBlendermachine" + std::to_string(choices.blender))) {
        Candidate c = tap(machine);
        c.when = panelAtRest;
        out.push_back(std::move(c));
    }
    out.push_back(drag("blander1cap", "blander1tempcap"));
    for (const std::string& piece : platePieces()) out.push_back(drag(piece, "frontjug"));
    for (const char* item : {"gridsugar", "ice", "gridmilk", "blander1tempcap"})
        out.push_back(drag(item, "frontjug"));
    out.push_back(tap("Offbtn"));
    out.push_back(tap("Onbtn"));
    for (const std::string& glass :
         preferredFirst(numbered("glass", 4), "glass" + std::to_string(choices.glass)))
        out.push_back(tap(glass));
    out.push_back(tap("blander2cap"));
    // The jug pours into the glass that was chosen, whichever it was.
    out.push_back(drag("blander1jug", gameState(world).glass.get() + "back"));
    out.push_back(tap("next"));
}

}  // namespace game::guide
