#include "app/robot/robot_driver.h"

#include "platform/scene/world.h"

namespace app::robot {

using engine::PointerEvent;
using engine::Vec2;

RobotDriver::RobotDriver(Planners planners, Choices choices, int rounds,
                         std::optional<unsigned> randomSeed)
    : planners_(std::move(planners)), choices_(std::move(choices)), rounds_(rounds) {
    if (randomSeed) random_.emplace(*randomSeed);
}

std::unique_ptr<Driver> makeRobot(const Options& o, std::string&) {
    Choices c{o.fruit, o.blender, o.glass, o.topping, o.straw};
    return std::make_unique<RobotDriver>(allPlanners(), c, o.rounds, o.randomSeed);
}

void RobotDriver::chooseForRound(engine::World& world) {
    if (random_) {
        static const char* fruits[] = {"stawberry", "cherry", "banana",
                                       "mango",     "grapes", "mulberry"};
        auto pick = [&](int n) {
            return static_cast<int>((*random_)() % static_cast<unsigned>(n));
        };
        choices_.fruit = fruits[pick(6)];
        choices_.blender = 1 + pick(3);
        choices_.glass = 1 + pick(4);
        const int t = pick(10);
        choices_.topping = (t < 5 ? "biscuit" : "cream") + std::to_string(t % 5 + 1);
        choices_.straw = 1 + pick(5);
    }
    world.trace({{"ev", "robot"},
                 {"action", "round"},
                 {"round", roundsDone_ + 1},
                 {"fruit", choices_.fruit},
                 {"blender", choices_.blender},
                 {"glass", choices_.glass},
                 {"topping", choices_.topping},
                 {"straw", choices_.straw}});
}

bool RobotDriver::completeRound(engine::World& world) {
    ++roundsDone_;
    world.trace({{"ev", "robot"}, {"action", "round_complete"}, {"round", roundsDone_}});
    if (roundsDone_ < rounds_) return false;
    state_ = State::Done;
    summary_ = std::to_string(roundsDone_) + " round(s) complete";
    return true;
}

void RobotDriver::startScene(engine::World& world) {
    const std::string previous = scene_;
    scene_ = world.sceneName();
    plan_ = Plan();
    frames_.clear();
    holding_ = false;
    stepStarted_ = world.time();
    sceneStartFrame_ = world.frame();
    // A round ends where the replay button leads: back at the main menu after the last scene.
    if (previous == "Topping" && scene_ == "MainMenu" && completeRound(world)) return;
    auto it = planners_.find(scene_);
    if (it == planners_.end()) {
        state_ = State::Done;
        summary_ = "reached \"" + scene_ + "\", which the robot does not play yet";
        return;
    }
    if (scene_ == "MainMenu") chooseForRound(world);
    it->second(plan_, choices_);
}

bool RobotDriver::stuckOn(const engine::World& world, const std::string& what) {
    if (world.time() - stepStarted_ < kStuckAfterSeconds) return false;
    state_ = State::Stuck;
    summary_ = "\"" + scene_ + "\": " + what;
    return true;
}

std::vector<PointerEvent> RobotDriver::runSteps(engine::World& world) {
    auto& steps = plan_.steps();
    while (!steps.empty()) {
        Step& step = steps.front();
        switch (step.kind) {
            case Step::Kind::WaitUntil:
                if (!step.until(world)) {
                    stuckOn(world, "waiting for " + step.description);
                    return {};
                }
                break;
            case Step::Kind::Wait:
                if (world.time() - stepStarted_ < step.seconds - 1e-9) return {};
                break;
            case Step::Kind::Decide: {
                auto decideFn = std::move(step.decide);
                steps.pop_front();
                plan_.beginInsert();
                decideFn(plan_, world);
                plan_.endInsert();
                stepStarted_ = world.time();
                continue;
            }
            case Step::Kind::RoundComplete:
                if (completeRound(world)) return {};
                chooseForRound(world);
                break;
            case Step::Kind::Tap: {
                Vec2 at;
                if (!screenPointOf(world, step.object, at)) {
                    stuckOn(world, "\"" + step.object + "\" to tap");
                    return {};
                }
                world.trace({{"ev", "robot"}, {"action", "tap"}, {"object", step.object}});
                frames_.push_back({{PointerEvent::Type::Up, at.x, at.y}});
                steps.pop_front();
                stepStarted_ = world.time();
                return {{PointerEvent::Type::Down, at.x, at.y}};
            }
            case Step::Kind::Drag: {
                Vec2 from, to;
                if (!screenPointOf(world, step.object, from) ||
                    !screenPointOf(world, step.target, to)) {
                    stuckOn(world, "\"" + step.object + "\" and \"" + step.target + "\" to drag");
                    return {};
                }
                world.trace({{"ev", "robot"},
                             {"action", "drag"},
                             {"object", step.object},
                             {"target", step.target}});
                constexpr int kSteps = 16;
                for (int i = 1; i <= kSteps; ++i) {
                    const float k = static_cast<float>(i) / kSteps;
                    frames_.push_back({{PointerEvent::Type::Move, from.x + (to.x - from.x) * k,
                                        from.y + (to.y - from.y) * k}});
                }
                frames_.push_back({});
                frames_.push_back({{PointerEvent::Type::Up, to.x, to.y}});
                steps.pop_front();
                stepStarted_ = world.time();
                return {{PointerEvent::Type::Down, from.x, from.y}};
            }
            case Step::Kind::Hold: {
                Vec2 at;
                if (!screenPointOf(world, step.object, at)) {
                    stuckOn(world, "\"" + step.object + "\" to hold");
                    return {};
                }
                world.trace({{"ev", "robot"}, {"action", "hold"}, {"object", step.object}});
                hold_ = std::move(step);
                holdAt_ = at;
                holding_ = true;
                steps.pop_front();
                stepStarted_ = world.time();
                return {{PointerEvent::Type::Down, at.x, at.y}};
            }
        }
        steps.pop_front();
        stepStarted_ = world.time();
    }
    // Nothing left to do here: the scene moves on by itself (a splash, a slide, a load).
    stuckOn(world, "the scene after \"" + scene_ + "\"");
    return {};
}

std::vector<PointerEvent> RobotDriver::nextFrame(engine::World& world) {
    if (state_ != State::Running) return {};
    if (world.sceneName() != scene_) {
        startScene(world);
        if (state_ != State::Running) return {};
    }
    // Like a child, the robot lets a new scene start (its controller sets the stage) first.
    if (world.frame() < sceneStartFrame_ + kSettleFrames) return {};
    if (!frames_.empty()) {
        auto events = std::move(frames_.front());
        frames_.pop_front();
        return events;
    }
    if (holding_) {
        const double held = world.time() - stepStarted_;
        const bool satisfied = hold_.until && hold_.until(world);
        if (satisfied || (!hold_.until && held >= hold_.seconds - 1e-9)) {
            holding_ = false;
            stepStarted_ = world.time();
            return {{PointerEvent::Type::Up, holdAt_.x, holdAt_.y}};
        }
        if (hold_.until && held >= hold_.seconds) {
            state_ = State::Stuck;
            summary_ = "\"" + scene_ + "\": " + hold_.description;
        }
        return {};
    }
    return runSteps(world);
}

}  // namespace app::robot
