// The robot player through the cutting scene, for every fruit: with nothing but the pointer it
// must bring the bowl, make every cut, fill the plate and go on to the juice scene.
#include <algorithm>
#include <optional>

#include "app/robot/robot_driver.h"
#include "platform/input/pointer_router.h"
#include "tests/unit/cutting/cutting_fixture.h"

namespace cutting_test {

class RobotPlaysCutting : public ::testing::TestWithParam<Fruit> {};

TEST_P(RobotPlaysCutting, CutsTheChosenFruitAndMovesOn) {
    const Fruit& f = GetParam();
    CuttingWorld s(f.id);
    app::robot::Planners planners;
    app::robot::addCuttingPlan(planners);
    app::robot::Choices choices;  // the robot's own fruit is another: the scene's one counts
    choices.fruit = f.id == "mango" ? "cherry" : "mango";
    app::robot::RobotDriver robot(planners, choices, 1, std::nullopt);
    engine::World& world = s.game.world();
    for (int frame = 0; frame < 60 * 40 && world.sceneName() == "CuttingScene"; ++frame) {
        ASSERT_EQ(robot.state(), app::Driver::State::Running) << robot.summary();
        engine::stepWithPointer(world, 1.0 / 60.0, robot.nextFrame(world));
    }
    EXPECT_EQ(world.sceneName(), "Juicemaking");
    // It pressed the bowl once, the knife once per cut, each piece once, and the next button.
    std::vector<std::string> expected{f.bowl};
    for (std::size_t i = 0; i < f.cuts.size(); ++i) expected.push_back("knife");
    for (const auto& [piece, slot] : f.plating) expected.push_back(piece);
    expected.push_back("next");
    std::vector<std::string> pressed;
    for (const auto& e : s.game.eventsOf("press")) pressed.push_back(e["object"]);
    EXPECT_EQ(pressed, expected);
    EXPECT_TRUE(s.game.eventsOf("handler_ended").empty());
}

INSTANTIATE_TEST_SUITE_P(EachFruit, RobotPlaysCutting, ::testing::ValuesIn(allFruits()), fruitName);

}  // namespace cutting_test
