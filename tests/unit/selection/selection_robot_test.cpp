// The robot player through the selection scene, for every fruit: it must fill the bowl with
// exactly that fruit and go on to the cutting scene, using nothing but the pointer.
#include <algorithm>
#include <optional>

#include "app/robot/robot_driver.h"
#include "platform/input/pointer_router.h"
#include "tests/unit/selection/selection_fixture.h"

namespace selection_test {

class RobotPlaysSelection : public ::testing::TestWithParam<Fruit> {};

TEST_P(RobotPlaysSelection, FillsTheBowlWithTheChosenFruitAndMovesOn) {
    SelectionWorld s;
    app::robot::Planners planners;
    app::robot::addSelectionPlan(planners);
    app::robot::Choices choices;
    choices.fruit = GetParam().id;
    app::robot::RobotDriver robot(planners, choices, 1, std::nullopt);
    engine::World& world = s.game.world();
    for (int frame = 0; frame < 60 * 30 && world.sceneName() == "SelectionScene"; ++frame) {
        ASSERT_EQ(robot.state(), app::Driver::State::Running) << robot.summary();
        engine::stepWithPointer(world, 1.0 / 60.0, robot.nextFrame(world));
    }
    EXPECT_EQ(world.sceneName(), "CuttingScene");
    EXPECT_EQ(s.game.state().selecteditem, GetParam().id);
    // It only ever touched the pieces of its own fruit and the next button.
    for (const auto& e : s.game.eventsOf("press")) {
        const std::string pressed = e["object"];
        const bool own = std::find(GetParam().pieces.begin(), GetParam().pieces.end(), pressed) !=
                         GetParam().pieces.end();
        EXPECT_TRUE(own || pressed == "next") << pressed;
    }
    EXPECT_TRUE(s.game.eventsOf("handler_ended").empty());
}

INSTANTIATE_TEST_SUITE_P(EachFruit, RobotPlaysSelection, ::testing::ValuesIn(allFruits()),
                         fruitName);

}  // namespace selection_test
