#pragma once
// The real selection scene, driven by pointer input. A stand-in for the next scene lets the
// tests see the selection scene hand over without depending on how far the cutting scene is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/state/general_script.h"
#include "platform/anim/animator.h"
#include "platform/input/pointer_router.h"
#include "platform/motion/motion.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tests/support/game_world.h"
#include "tests/support/scene_queries.h"

namespace selection_test {

inline const std::filesystem::path& nextSceneStandIn() {
    return testing_support::standInScene("CuttingScene");
}

// The six fruits as the scene names them, written out here rather than taken from the game.
struct Fruit {
    std::string id;
    std::vector<std::string> pieces;
    bool threePieces;
};

inline const std::vector<Fruit>& allFruits() {
    static const std::vector<Fruit> fruits{
        {"stawberry", {"stawberry1", "stawberry2", "stawberry3"}, true},
        {"mulberry", {"mulberry", "mulberry1", "mulberry2"}, true},
        {"grapes", {"graphes", "graphes1", "graphes2"}, true},
        {"banana", {"banana", "banana1"}, false},
        {"cherry", {"cherry", "cherry1"}, false},
        {"mango", {"mango", "mango1"}, false},
    };
    return fruits;
}

inline std::vector<std::string> allPieces() {
    std::vector<std::string> out;
    for (const auto& f : allFruits()) out.insert(out.end(), f.pieces.begin(), f.pieces.end());
    return out;
}

inline std::string fruitName(const ::testing::TestParamInfo<Fruit>& info) {
    return info.param.id;
}

class SelectionWorld : public testing_support::SceneQueries {
  public:
    SelectionWorld() : SceneQueries(game), game(nextSceneStandIn()) {
        game.load("SelectionScene");
        game.frames(1);  // start steps: the stage, the pieces' start places, the hint motions
    }

    testing_support::GameWorld game;

    int stawberrycount() { return game.state().stawberrycount; }
    int otheritemcount() { return game.state().otheritemcount; }
    std::string selecteditem() { return game.state().selecteditem; }

    // Carries a piece away from its place to a spot on the table far from the bowl and lets go.
    void dropOnTable(const std::string& piece) {
        game.press(piece);
        game.moveToPoint({667, 700});
        game.moveToPoint({660, 710});
        game.release();
    }
    void intoBowl(const std::string& piece) { game.drag(piece, "bowl" + piece); }
};

}  // namespace selection_test
