#include <string>
#include <vector>

#include "game/guide/scene_moves.h"
#include "game/scenes/cutting/plate_pieces.h"
#include "game/scenes/cutting/rules.h"
#include "platform/scene/world.h"

namespace game::guide {

namespace {

struct FruitCuts {
    const char* fruit;
    const char* bowl;
    const char* board;  // the bowl is emptied onto this piece
    std::vector<const char*> cuts;
};

// Each fruit's cuts in the order its pieces are armed for the knife.
const std::vector<FruitCuts>& fruitCuts() {
    static const std::vector<FruitCuts> fruits{
        {"stawberry", "bowlstawberry", "stawbery3", {"stawbery1", "stawbery2"}},
        {"cherry", "bowlcherry", "Cherry3", {"Cherry7", "Cherry6", "Cherry5", "Cherry2"}},
        {"banana", "bowlbanana", "Banana4", {"Banana4", "Banana1", "Banana2"}},
        {"mango", "bowlmango", "kmango1", {"kmango1"}},
        {"grapes", "bowlgraphes", "Grape", {"Grape"}},
        {"mulberry", "bowlmulberry", "mulberry3", {"mulberryleaf", "mulberry1", "mulberry2"}},
    };
    return fruits;
}

// The bowl and the board piece go as the fruit is cut; its plating pieces stay to the end.
bool shown(const engine::World& world, const FruitCuts& fruit) {
    if (world.exists(fruit.bowl) || world.exists(fruit.board)) return true;
    for (const cutting::PlatePiece& piece : cutting::platePieces())
        if (piece.fruit == fruit.fruit && world.exists(piece.piece)) return true;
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
        for (const cutting::PlatePiece& piece : cutting::platePieces())
            if (piece.fruit == fruit.fruit)
                out.push_back(drag(std::string(piece.piece), std::string(piece.slot)));
    }
    out.push_back(tap("next"));
}

}  // namespace game::guide
