/*
 * Lays out the robot's moves in the cutting scene: drop the bowl on the board, cut the pieces,
 * carry them to the plate and go on. A table holds the object names for each fruit, and the row is
 * picked only once a bowl is there to tell which fruit is in play. Each cut then waits for its own
 * piece to be ready.
 */
#include <string>
#include <vector>

#include "app/robot/plan.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/world.h"

namespace app::robot {

namespace {

// The strings are names of scene objects and must match them exactly, including case. Both lists
// are played in order.
struct FruitPlay {
    const char* fruit;
    const char* bowl;
    const char* board;  // where the bowl is dropped: the piece it lands on
    std::vector<const char*> cuts;
    std::vector<std::pair<const char*, const char*>> plating;  // piece, its slot
};

// The pieces cut and the pieces plated need not be the same: the cherry has four cuts but six
// pieces to carry, and the mango is cut at "kmango1" but plated as "kmango8". The table is static,
// so references to its rows stay valid after the call.
const std::vector<FruitPlay>& fruitPlays() {
    static const std::vector<FruitPlay> plays{
        {"stawberry",
         "bowlstawberry",
         "stawbery3",
         {"stawbery1", "stawbery2"},
         {{"stawbery1", "platestawberry1"},
          {"stawbery2", "platestawberry2"},
          {"stawbery3", "platestawberry3"}}},
        {"cherry",
         "bowlcherry",
         "Cherry3",
         {"Cherry7", "Cherry6", "Cherry5", "Cherry2"},
         {{"Cherry7", "platecherry7"},
          {"Cherry6", "platecherry6"},
          {"Cherry5", "platecherry5"},
          {"Cherry1", "platecherry1"},
          {"Cherry2", "platecherry2"},
          {"Cherry3", "platecherry3"}}},
        {"banana",
         "bowlbanana",
         "Banana4",
         {"Banana4", "Banana1", "Banana2"},
         {{"Banana1", "platebanana1"}, {"Banana2", "platebanana2"}, {"Banana3", "platebanana3"}}},
        {"mango", "bowlmango", "kmango1", {"kmango1"}, {{"kmango8", "platemango"}}},
        {"grapes", "bowlgraphes", "Grape", {"Grape"}, {{"Grape", "plategrapes"}}},
        {"mulberry",
         "bowlmulberry",
         "mulberry3",
         {"mulberryleaf", "mulberry1", "mulberry2"},
         {{"mulberry1", "platemulberry1"},
          {"mulberry2", "platemulberry2"},
          {"mulberry3", "platemulberry3"}}},
    };
    return plays;
}

// The fruit the scene shows (it was chosen in the selection scene), else the robot's own.
const FruitPlay& shownFruit(const engine::World& world, const std::string& fallback) {
    for (const FruitPlay& play : fruitPlays())
        if (world.exists(play.bowl)) return play;
    // `fallback` is a std::string, so this compares the text and not the pointers.
    for (const FruitPlay& play : fruitPlays())
        if (play.fruit == fallback) return play;
    return fruitPlays().front();
}

bool anyBowlShown(const engine::World& world) {
    for (const FruitPlay& play : fruitPlays())
        if (world.exists(play.bowl)) return true;
    return false;
}

// A piece can be cut once its collider is on; the knife is back before that at one cut of
// the cherry, so waiting for the knife alone is not enough.
bool armed(const engine::World& world, const std::string& piece) {
    // A missing piece, or one without a collider, counts as not ready, so the wait goes on instead
    // of failing.
    const engine::GameObject* o = world.tryFind(piece);
    const auto* collider = o ? o->tryGet<engine::BoxCollider>() : nullptr;
    return collider && collider->enabled();
}

}  // namespace

void addCuttingPlan(Planners& planners) {
    planners["CuttingScene"] = [](Plan& p, const Choices& c) {
        p.waitUntil("the fruit bowl to be shown", anyBowlShown);
        // The fruit is copied into the lambda, which is given the world but not the choices.
        p.decide([fallback = c.fruit](Plan& q, const engine::World& world) {
            const FruitPlay& play = shownFruit(world, fallback);
            q.drag(play.bowl, play.board);
            // A std::string copy, so that the wait's condition can keep the name after this turn
            // of the loop ends.
            for (const std::string piece : play.cuts) {
                q.waitUntil("\"" + piece + "\" to be ready for the knife",
                            [piece](const engine::World& w) { return armed(w, piece); });
                q.drag("knife", piece);
            }
            for (const auto& [piece, slot] : play.plating) q.drag(piece, slot);
            q.tap("next");
            // Any change of scene ends the wait, whatever the next scene is called.
            q.waitUntil("the juice scene",
                        [](const engine::World& w) { return w.sceneName() != "CuttingScene"; });
        });
    };
}

}  // namespace app::robot
