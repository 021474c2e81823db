#pragma once
// The real juice scene, driven by pointer input as a child would play it, one stage at a time.
// A stand-in for the topping scene lets the tests see the hand-over without depending on what
// the topping scene does when it starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/scenes/juice/juicemaking.h"
#include "game/state/general_script.h"
#include "platform/anim/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/game_world.h"
#include "tests/support/scene_queries.h"

namespace juice_test {

inline const std::filesystem::path& toppingStandIn() {
    return testing_support::standInScene("Topping");
}

// The plate pieces of each fruit in the order the jug takes them, and the pictures that show
// them in the jug: written out here rather than taken from the game.
struct Fruit {
    std::string id;
    std::string plateGroup;
    std::vector<std::string> pieces;
    std::vector<std::string> inJug;
};

inline const std::vector<Fruit>& allFruits() {
    static const std::vector<Fruit> fruits{
        {"stawberry",
         "Platestawberry",
         {"platestawberry1", "platestawberry2", "platestawberry3"},
         {"jugstawberry1", "jugstawberry2", "jugstawberry3"}},
        {"cherry",
         "Platecherry",
         {"platecherry7", "platecherry6", "platecherry5", "platecherry1", "platecherry2",
          "platecherry3"},
         {"jugcherry7", "jugcherry6", "jugcherry5", "jugcherry1", "jugcherry2", "jugcherry3"}},
        {"banana",
         "Platebanana",
         {"platebanana3", "platebanana2", "platebanana1"},
         {"jugbanana3", "jugbanana2", "jugbanana1"}},
        {"mango", "Platemango", {"platemango"}, {"jugmango"}},
        {"grapes", "Plategrapes", {"plategrapes"}, {"juggrapes"}},
        {"mulberry",
         "Platemulberry",
         {"platemulberry1", "platemulberry2", "platemulberry3"},
         {"jugmulberry1", "jugmulberry2", "jugmulberry3"}},
    };
    return fruits;
}

inline const Fruit& fruit(const std::string& id) {
    for (const auto& f : allFruits())
        if (f.id == id) return f;
    throw std::invalid_argument("no fruit " + id);
}

inline std::string fruitName(const ::testing::TestParamInfo<Fruit>& info) {
    return info.param.id;
}

class JuiceWorld : public testing_support::SceneQueries {
  public:
    explicit JuiceWorld(const std::string& fruitId) : SceneQueries(game), game(toppingStandIn()) {
        game.state().selecteditem = fruitId;
        game.load("Juicemaking");
        game.frames(1);  // the scene's start step
    }

    testing_support::GameWorld game;

    engine::World& world() { return game.world(); }
    double now() { return world().time(); }
    game::Juicemaking& controller() { return any("Canvas").get<game::Juicemaking>(); }

    float localX(const std::string& name) { return any(name).localPosition().x; }

    // Steps frame by frame until the condition holds; false if it did not within the time.
    bool waitFor(const std::function<bool()>& condition, double seconds = 10) {
        const double until = now() + seconds;
        while (!condition()) {
            if (now() > until) return false;
            game.frames(1);
        }
        return true;
    }
    // The game time of the first trace event of a kind about an object, or -1.
    double firstTime(const std::string& kind, const std::string& key, const std::string& value) {
        for (const auto& e : game.eventsOf(kind))
            if (e.value(key, "") == value) return e["t"].get<double>();
        return -1;
    }
    int count(const std::string& kind, const std::string& key, const std::string& value) {
        int n = 0;
        for (const auto& e : game.eventsOf(kind))
            if (e.value(key, "") == value) ++n;
        return n;
    }

    int sounds(const std::string& object, const std::string& action) {
        int n = 0;
        for (const auto& e : game.eventsOf("sound"))
            if (e.value("object", "") == object && e.value("action", "") == action) ++n;
        return n;
    }

    // --- the stages, through the pointer -------------------------------------------------
    void chooseBlender(int number) {
        ASSERT_TRUE(waitFor([&] { return colliderOn("gridBlendermachine1"); }))
            << "the blender panel came to rest";
        game.tap("gridBlendermachine" + std::to_string(number));
        ASSERT_TRUE(waitFor([&] { return colliderOn("blander1cap"); })) << "the cap is offered";
    }
    void takeCapOff() { game.drag("blander1cap", "blander1tempcap"); }
    void putFruitIn(const std::string& fruitId) {
        for (const auto& piece : fruit(fruitId).pieces) {
            ASSERT_TRUE(waitFor([&] { return present(piece) && colliderOn(piece); }))
                << piece << " is armed";
            game.drag(piece, "frontjug");
        }
    }
    void addIngredients() {
        for (const char* item : {"gridsugar", "ice", "gridmilk"}) {
            ASSERT_TRUE(waitFor([&] { return present(item) && colliderOn(item); }))
                << item << " is offered";
            game.drag(item, "frontjug");
        }
        ASSERT_TRUE(waitFor([&] {
            return present("blander1tempcap") && colliderOn("blander1tempcap");
        })) << "the cap is offered back";
        game.frames(1);  // its new Drag component starts
    }
    void putCapBack() { game.drag("blander1tempcap", "frontjug"); }
    void blend() {
        ASSERT_TRUE(buttonOn("Offbtn"));
        game.tap("Offbtn");
        ASSERT_TRUE(waitFor([&] { return buttonOn("Onbtn"); })) << "the blending ends";
        game.tap("Onbtn");
    }
    void chooseGlass(int number) {
        const std::string name = "glass" + std::to_string(number);
        ASSERT_TRUE(waitFor([&] { return buttonOn(name); })) << "the glass panel came to rest";
        game.tap(name);
    }
    void openJug() {
        game.tap("blander2cap");
        game.frames(1);
    }
    void pourInto(int glassNumber) {
        game.drag("blander1jug", "glass" + std::to_string(glassNumber) + "back");
    }

    // Plays from the start up to the point where the jug has been poured onto the glass.
    void playToThePour(const std::string& fruitId, int blender, int glass) {
        chooseBlender(blender);
        takeCapOff();
        putFruitIn(fruitId);
        addIngredients();
        putCapBack();
        blend();
        chooseGlass(glass);
        openJug();
        pourInto(glass);
    }
};

}  // namespace juice_test
