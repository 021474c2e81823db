// The robot plays the juice scene through the pointer for every fruit, blender and glass,
// from the scene's start to the topping scene.
#include <gtest/gtest.h>

#include "app/robot/robot_driver.h"
#include "platform/input/pointer_router.h"
#include "tests/unit/juice/juice_fixture.h"

namespace juice_test {
namespace {

// One case per fruit: twelve rounds each, side by side with the other fruits.
class JuiceRobot : public ::testing::TestWithParam<Fruit> {};

// Each of the 3 x 4 rounds builds its own world, so no state or trace event carries over. A round
// that does not reach the topping scene ends the test for that fruit.
TEST_P(JuiceRobot, PlaysEveryBlenderAndGlassToTheToppingScene) {
    const Fruit& f = GetParam();
    for (int blender = 1; blender <= 3; ++blender) {
        for (int glass = 1; glass <= 4; ++glass) {
            SCOPED_TRACE(f.id + " blender " + std::to_string(blender) + " glass " +
                         std::to_string(glass));
            testing_support::GameWorld w(toppingStandIn());
            w.state().selecteditem = f.id;
            w.load("Juicemaking");
            app::robot::Choices choices;
            choices.fruit = f.id;
            choices.blender = blender;
            choices.glass = glass;
            app::robot::RobotDriver robot(app::robot::allPlanners(), choices, 1, std::nullopt);
            // Each pass advances 1/60 s with the pointer frame the robot chose. The loop also ends
            // after 90 s of game time or when the robot stops running, so the scene name is
            // checked afterwards.
            while (w.world().sceneName() != "Topping" && w.world().time() < 90 &&
                   robot.state() == app::Driver::State::Running)
                engine::stepWithPointer(w.world(), 1.0 / 60.0, robot.nextFrame(w.world()));
            ASSERT_EQ(w.world().sceneName(), "Topping") << robot.summary();

            EXPECT_EQ(w.state().glass, "glass" + std::to_string(glass));
            int motorPlays = 0, motorStops = 0, otherMotors = 0;
            for (const auto& e : w.eventsOf("sound")) {
                const std::string object = e.value("object", "");
                if (object == "blander" + std::to_string(blender)) {
                    motorPlays += e["action"] == "play";
                    motorStops += e["action"] == "stop";
                } else if (object.rfind("blander", 0) == 0 && object.size() == 8) {
                    // The name must start with blander and be 8 characters long, that is, one
                    // character after the prefix. This keeps out sounds of objects such as
                    // blander2cap.
                    ++otherMotors;
                }
            }
            EXPECT_EQ(motorPlays, 1);
            EXPECT_EQ(motorStops, 1);
            EXPECT_EQ(otherMotors, 0);
            // The log line is expected for one pairing only: 4 of the 72 rounds over all fruits,
            // one per glass.
            EXPECT_EQ(w.log().contains("Blander--2...!!!"), f.id == "stawberry" && blender == 2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachFruit, JuiceRobot, ::testing::ValuesIn(allFruits()), fruitName);

}  // namespace
}  // namespace juice_test
