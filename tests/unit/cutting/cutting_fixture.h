#pragma once
// The real cutting scene, driven by pointer input. A stand-in for the juice scene lets the
// tests see the hand-over without depending on how far the juice scene is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/state/general_script.h"
#include "platform/anim/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/game_world.h"
#include "tests/support/scene_queries.h"

namespace cutting_test {

inline const std::filesystem::path& juiceSceneStandIn() {
    return testing_support::standInScene("Juicemaking");
}

// How the knife leaves the board after the last cut.
enum class KnifeLeaving { Visible, PictureOff, Hidden };

struct Cut {
    std::string piece;                 // what the knife touches
    std::string picture;               // the cut picture that plays
    std::vector<std::string> falling;  // the pieces whose clips play after it
};

// Each fruit as the scene names it, written out here rather than taken from the game.
struct Fruit {
    std::string id;
    std::string bowl;
    std::string group;
    std::string slots;                // the group of its plate slots
    std::string landing;              // the piece the bowl is dropped on; it sounds and shows first
    std::vector<std::string> pieces;  // every piece on the board with a collider
    std::vector<Cut> cuts;
    KnifeLeaving leaving;
    std::vector<std::pair<std::string, std::string>> plating;  // piece, slot, in order
};

inline const std::vector<Fruit>& allFruits() {
    static const std::vector<Fruit> fruits{
        {"stawberry",
         "bowlstawberry",
         "Stawbery",
         "slotsstawberry",
         "stawbery3",
         {"stawbery1", "stawbery2", "stawbery3"},
         {{"stawbery1", "knifestawbery1", {"stawbery1"}},
          {"stawbery2", "knifestawbery3", {"stawbery3"}}},
         KnifeLeaving::PictureOff,
         {{"stawbery1", "platestawberry1"},
          {"stawbery2", "platestawberry2"},
          {"stawbery3", "platestawberry3"}}},
        {"cherry",
         "bowlcherry",
         "Cherry",
         "slotscherry",
         "Cherry3",
         {"Cherry1", "Cherry2", "Cherry3", "Cherry5", "Cherry6", "Cherry7"},
         {{"Cherry7", "knifecherry7", {"Cherry7"}},
          {"Cherry6", "knifecherry6", {"Cherry6"}},
          {"Cherry5", "knifecherry2", {"Cherry5", "Cherry1"}},
          {"Cherry2", "knifecherry1", {"Cherry3"}}},
         KnifeLeaving::Visible,
         {{"Cherry7", "platecherry7"},
          {"Cherry6", "platecherry6"},
          {"Cherry5", "platecherry5"},
          {"Cherry1", "platecherry1"},
          {"Cherry2", "platecherry2"},
          {"Cherry3", "platecherry3"}}},
        {"banana",
         "bowlbanana",
         "Banana",
         "slotsbanana",
         "Banana4",
         {"Banana1", "Banana2", "Banana3", "Banana4"},
         {{"Banana4", "knifebanana4", {}},
          {"Banana1", "knifebanana1", {"Banana1"}},
          {"Banana2", "knifebanana2", {"Banana3"}}},
         KnifeLeaving::Visible,
         {{"Banana1", "platebanana1"}, {"Banana2", "platebanana2"}, {"Banana3", "platebanana3"}}},
        {"mango",
         "bowlmango",
         "Mango",
         "slotsmango",
         "kmango1",
         {"kmango1", "kmango8"},
         {{"kmango1", "knifemango", {}}},
         KnifeLeaving::PictureOff,
         {{"kmango8", "platemango"}}},
        {"grapes",
         "bowlgraphes",
         "Grapes",
         "slotsgrapes",
         "Grape",
         {"Grape"},
         {{"Grape", "knifegrapes", {"Grapesleaf"}}},
         KnifeLeaving::Hidden,
         {{"Grape", "plategrapes"}}},
        {"mulberry",
         "bowlmulberry",
         "Mulberry",
         "slotsmulberry",
         "mulberry3",
         {"mulberryleaf", "mulberry1", "mulberry2", "mulberry3"},
         {{"mulberryleaf", "knifemulberry", {"mulberryleaf"}},
          {"mulberry1", "knifemulberry1", {"mulberry1"}},
          {"mulberry2", "knifemulberry2", {"mulberry2"}}},
         KnifeLeaving::Visible,
         {{"mulberry1", "platemulberry1"},
          {"mulberry2", "platemulberry2"},
          {"mulberry3", "platemulberry3"}}},
    };
    return fruits;
}

inline const Fruit& fruitNamed(const std::string& id) {
    for (const auto& f : allFruits())
        if (f.id == id) return f;
    throw std::runtime_error("no fruit " + id);
}

inline std::string fruitName(const ::testing::TestParamInfo<Fruit>& info) {
    return info.param.id;
}

class CuttingWorld : public testing_support::SceneQueries {
  public:
    explicit CuttingWorld(const std::string& fruit)
        : SceneQueries(game), game(juiceSceneStandIn()) {
        game.state().selecteditem = fruit;
        game.load("CuttingScene");
        game.frames(1);  // the scene start shows the fruit's objects
    }

    testing_support::GameWorld game;

    // The knife lies ready at its place: seen and touchable.
    bool knifeReady() { return present("knife") && imageOn("knife") && colliderOn("knife"); }
    bool knifeHidden() { return !present("knife") || (!imageOn("knife") && !colliderOn("knife")); }

    // Steps frames until the condition holds; false when it does not within the time.
    bool stepUntil(const std::function<bool()>& done, double maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            if (done()) return true;
            game.frames(1);
        }
        return done();
    }

    int soundsPlayed(const std::string& object) {
        int n = 0;
        for (const auto& e : game.eventsOf("sound"))
            if (e.value("object", "") == object && e.value("action", "") == "play") ++n;
        return n;
    }

    // The bowl carried onto the piece it lands on, as a finger would: press, one move, a frame.
    void bowlToBoard(const Fruit& f) {
        game.press(f.bowl);
        game.moveTo(f.landing);
        game.frames(1);
        game.release();
    }
    void bowlToBoardAndWaitForKnife(const Fruit& f) {
        bowlToBoard(f);
        ASSERT_TRUE(stepUntil([&] { return knifeReady(); }, 2)) << "the knife never arrived";
    }
    // Puts the knife on the piece and lets go once the contact has happened.
    void knifeOnto(const std::string& piece) {
        game.press("knife");
        game.moveTo(piece);
        game.frames(1);
        game.release();
    }
    // Every cut of the fruit, each waiting for its piece to be armed.
    void cutAll(const Fruit& f) {
        for (const Cut& cut : f.cuts) {
            ASSERT_TRUE(stepUntil([&] { return knifeReady() && colliderOn(cut.piece); }, 5))
                << "waiting to cut " << cut.piece;
            knifeOnto(cut.piece);
        }
    }
    // Waits for the plate to come and the first piece to be draggable.
    void waitForPlate(const Fruit& f) {
        const std::string first = f.plating.front().first;
        ASSERT_TRUE(stepUntil(
            [&] { return present(first) && colliderOn(first) && any(first).findComponent("Drag"); },
            8))
            << "the plate never came";
    }
};

}  // namespace cutting_test
