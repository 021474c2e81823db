#pragma once
// The robot player: plays whole rounds through pointer input only, as a child would — taps
// where a button is, drags an item from where it lies onto its target, and waits for each
// stage to unlock. What to do next it asks the game, as the helping hand does. It gets stuck,
// and says on what, when nothing unlocks for a minute.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>

#include "app/options/options.h"
#include "app/robot/plan.h"
#include "app/seams/driver.h"

namespace app::robot {

class RobotDriver : public Driver {
  public:
    RobotDriver(Planners planners, Choices choices, int rounds, std::optional<unsigned> randomSeed);

    std::vector<engine::PointerEvent> nextFrame(engine::World& world) override;
    State state() const override { return state_; }
    std::string summary() const override { return summary_; }
    int roundsDone() const { return roundsDone_; }
    const Choices& choices() const { return choices_; }

    static constexpr double kStuckAfterSeconds = 60;

  private:
    void startScene(engine::World& world);
    void chooseForRound(engine::World& world);
    // Counts a finished round; true when that was the last one.
    bool completeRound(engine::World& world);
    bool stuckOn(const engine::World& world, const std::string& what);
    // This frame's events for the move the stage waits for, or none while it waits.
    std::vector<engine::PointerEvent> play(engine::World& world);
    std::vector<engine::PointerEvent> continueHold(const engine::World& world);

    Planners planners_;
    Choices choices_;
    int rounds_;
    int roundsDone_ = 0;
    std::optional<std::mt19937> random_;
    std::string scene_;
    std::deque<std::vector<engine::PointerEvent>> frames_;
    double lastActed_ = -1;
    std::uint64_t sceneStartFrame_ = 0;
    static constexpr std::uint64_t kSettleFrames = 2;
    // A hold in progress.
    std::optional<game::guide::Move> hold_;
    engine::Vec2 holdAt_{};
    State state_ = State::Running;
    std::string summary_;
};

std::unique_ptr<Driver> makeRobot(const Options& options, std::string& error);

}  // namespace app::robot
