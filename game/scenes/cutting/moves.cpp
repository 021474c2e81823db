#include <string>
#include <vector>

#include "game/guide/scene_moves.h"
#include "game/scenes/cutting/rules.h"
#include "platform/scene/world.h"

namespace game::guide {

namespace {

struct FruitCuts {
    const char* bowl;
    const char* board;  // the bowl is emptied onto this piece
    std::vector<const char*> cuts;
    std::vector<std::pair<const char*, const char*>> plating;  // piece, its slot
};

// Each fruit's cuts in the order its pieces are armed for the knife, and where each piece
// goes on the plate, in the order the plate takes them.
const std::vector<FruitCuts>& fruitCuts() {
    static const std::vector<FruitCuts> fruits{
        {"bowlstawberry",
         "stawbery3",
         {"stawbery1", "stawbery2"},
         {{"stawbery1", "platestawberry1"},
          {"stawbery2", "platestawberry2"},
          {"stawbery3", "platestawberry3"}}},
        {"bowlcherry",
         "Cherry3",
         {"Cherry7", "Cherry6", "Cherry5", "Cherry2"},
         {{"Cherry7", "platecherry7"},
          {"Cherry6", "platecherry6"},
          {"Cherry5", "platecherry5"},
          {"Cherry1", "platecherry1"},
          {"Cherry2", "platecherry2"},
          {"Cherry3", "platecherry3"}}},
        {"bowlbanana",
         "Banana4",
         {"Banana4", "Banana1", "Banana2"},
         {{"Banana1", "platebanana1"}, {"Banana2", "platebanana2"}, {"Banana3", "platebanana3"}}},
        {"bowlmango", "kmango1", {"kmango1"}, {{"kmango8", "platemango"}}},
        {"bowlgraphes", "Grape", {"Grape"}, {{"Grape", "plategrapes"}}},
        {"bowlmulberry",
         "mulberry3",
         {"mulberryleaf", "mulberry1", "mulberry2"},
         {{"mulberry1", "platemulberry1"},
          {"mulberry2", "platemulberry2"},
          {"mulberry3", "platemulberry3"}}},
    };
    return fruits;
}

// The bowl and the board piece go as the fruit is cut; its plating pieces stay to the end.
bool shown(const engine::World& world, const FruitCuts& fruit) {
    if (world.exists(fruit.bowl) || world.exists(fruit.board)) return true;
    for (const auto& [piece, slot] : fruit.plating)
        if (world.exists(piece)) return true;
    return false;
}

}  // namespace

// Only the chosen fruit's bowl and pieces are shown, so the other fruits' moves never come up.
// A piece waits for the knife while its collider is on; every cut turns it off again, except
// the grapes', where the knife itself goes.
void cuttingMoves(const engine::World& world, const Choices&, Candidates& out) {
    for (const FruitCuts& fruit : fruitCuts()) {
        if (!shown(world, fruit)) continue;
        out.push_back(drag(fruit.bowl, fruit.board));
        for (const std::string piece : fruit.cuts) {
            Candidate cut = drag("knife", piece);
            cut.when = [piece](const engine::World& w) { return colliderOn(w, piece); };
            out.push_back(std::move(cut));
        }
        for (const auto& [piece, slot] : fruit.plating) out.push_back(drag(piece, slot));
    }
    out.push_back(tap("next"));
}

}  // namespace game::guide
