/*
 * Plays the game through pointer events, one frame's worth for each call of nextFrame, until the
 * state leaves Running. A change of scene name resets the gesture in progress, may complete a
 * round and may pick new choices. Otherwise a call sends the next queued frame, carries on a hold,
 * or asks the guide for the next move, in that order. lastActed_ is the shared clock: it times
 * both how long a hold has lasted and how long the robot has been waiting with nothing to do.
 */
#include "app/robot/robot_driver.h"

#include "game/guide/move_frames.h"
#include "game/state/fruits.h"
#include "game/state/stage_names.h"
#include "platform/scene/world.h"

namespace app::robot {

using engine::PointerEvent;
using engine::Vec2;
using game::guide::Gesture;

// Without a seed random_ stays empty, and chooseForRound then keeps the given choices for every
// round.
RobotDriver::RobotDriver(Planners planners, Choices choices, int rounds,
                         std::optional<unsigned> randomSeed)
    : planners_(std::move(planners)), choices_(std::move(choices)), rounds_(rounds) {
    if (randomSeed) random_.emplace(*randomSeed);
}

std::unique_ptr<Driver> makeRobot(const Options& o, std::string&) {
    Choices c{o.fruit, o.blender, o.glass, o.topping, o.straw};
    return std::make_unique<RobotDriver>(allPlanners(), c, o.rounds, o.randomSeed);
}

// Called only on reaching the main menu, so a run started in a later scene plays with the
// constructor's choices until then. The draws are made in a fixed order; changing it would give
// the same seed a different game.
void RobotDriver::chooseForRound(engine::World& world) {
    if (random_) {
        auto pick = [&](int n) {
            return static_cast<int>((*random_)() % static_cast<unsigned>(n));
        };
        choices_.fruit = std::string(game::kFruits[pick(static_cast<int>(game::kFruits.size()))]);
        choices_.blender = 1 + pick(3);
        choices_.glass = 1 + pick(4);
        // One draw covers both kinds of topping: 0 to 4 give biscuit1 to biscuit5, and 5 to 9 give
        // cream1 to cream5. A 7, for instance, gives cream3.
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

// Returns true only when this was the last round asked for; startScene then stops before choosing
// for another.
bool RobotDriver::completeRound(engine::World& world) {
    ++roundsDone_;
    world.trace({{"ev", "robot"}, {"action", "round_complete"}, {"round", roundsDone_}});
    if (roundsDone_ < rounds_) return false;
    state_ = State::Done;
    summary_ = std::to_string(roundsDone_) + " round(s) complete";
    return true;
}

void RobotDriver::startScene(engine::World& world) {
    // The old name must be saved before it is overwritten, because a round is recognised by the
    // step from the topping scene to the main menu.
    const std::string previous = scene_;
    scene_ = world.sceneName();
    frames_.clear();
    hold_.reset();
    lastActed_ = world.time();
    sceneStartFrame_ = world.frame();
    // A round ends where the replay button leads: back at the main menu after the last scene.
    if (previous == game::scenes::kTopping && scene_ == game::scenes::kMainMenu &&
        completeRound(world))
        return;
    if (!planners_.count(scene_)) {
        state_ = State::Done;
        summary_ = "reached \"" + scene_ + "\", which the robot does not play yet";
        return;
    }
    if (scene_ == game::scenes::kMainMenu) chooseForRound(world);
}

// Measures from the last action or scene start, so a short wait between moves is no failure. The
// message keeps the scene and the thing waited for.
bool RobotDriver::stuckOn(const engine::World& world, const std::string& what) {
    if (world.time() - lastActed_ < kStuckAfterSeconds) return false;
    state_ = State::Stuck;
    summary_ = "\"" + scene_ + "\": " + what;
    return true;
}

// The robot also answers the privacy question, which the hand leaves to a grown-up: a run that
// starts on a fresh device must still get past the menu.
std::vector<PointerEvent> RobotDriver::play(engine::World& world) {
    // The move is worked out afresh from the world each time, so no script position has to be kept
    // between moves.
    game::guide::Stage stage = game::guide::nextMove(world, choices_);
    if (!stage.move) {
        stuckOn(world, "waiting for " + stage.waitingFor);
        return {};
    }
    game::guide::Move& move = *stage.move;
    Vec2 from, to;
    game::guide::pressPointOf(world, move.item, from);
    lastActed_ = world.time();
    switch (move.gesture) {
        case Gesture::Tap:
            world.trace({{"ev", "robot"}, {"action", "tap"}, {"object", move.item}});
            break;
        case Gesture::Drag:
            game::guide::pressPointOf(world, move.target, to);
            world.trace({{"ev", "robot"},
                         {"action", "drag"},
                         {"object", move.item},
                         {"target", move.target}});
            break;
        case Gesture::Hold:
            world.trace({{"ev", "robot"}, {"action", "hold"}, {"object", move.item}});
            holdAt_ = from;
            break;
    }
    frames_ = game::guide::pointerFrames(move, from, to, game::guide::kBriskPace);
    // Done after pointerFrames has read the move, since moving it out leaves its names unusable.
    if (move.gesture == Gesture::Hold) hold_ = std::move(move);
    auto first = std::move(frames_.front());
    frames_.pop_front();
    return first;
}

std::vector<PointerEvent> RobotDriver::continueHold(const engine::World& world) {
    const double held = world.time() - lastActed_;
    // With a holdDone test, holdSeconds is a time limit; without one it is the length of the hold,
    // and the tiny allowance keeps rounding in the clock from costing an extra frame. The test is
    // read before the limit, so a hold that finishes just as time runs out still counts as done.
    const bool done = hold_->holdDone ? hold_->holdDone(world) : held >= hold_->holdSeconds - 1e-9;
    if (done) {
        hold_.reset();
        lastActed_ = world.time();
        return {{PointerEvent::Type::Up, holdAt_.x, holdAt_.y}};
    }
    if (hold_->holdDone && held >= hold_->holdSeconds) {
        state_ = State::Stuck;
        summary_ = "\"" + scene_ + "\": holding \"" + hold_->item + "\" did not finish its stage";
    }
    return {};
}

std::vector<PointerEvent> RobotDriver::nextFrame(engine::World& world) {
    if (state_ != State::Running) return {};
    // Comes before the queue is read, so that frames left from a gesture in the old scene are
    // never sent to the new one.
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
    // Reached only when the queue is empty, so the press has been sent in full before the hold is
    // checked for its end.
    if (hold_) return continueHold(world);
    return play(world);
}

}  // namespace app::robot
