#pragma once
// The robot player: plays whole rounds through pointer input only, as a child would — taps
// where a button is, drags an item from where it lies onto its target, and waits for each
// stage to unlock. It gets stuck, and says on what, when nothing unlocks for a minute.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>

#include "app/driver.h"
#include "app/options.h"
#include "app/robot/plan.h"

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
    // Runs steps until one produces frames or has to wait; returns this frame's events.
    std::vector<engine::PointerEvent> runSteps(engine::World& world);

    Planners planners_;
    Choices choices_;
    int rounds_;
    int roundsDone_ = 0;
    std::optional<std::mt19937> random_;
    std::string scene_;
    Plan plan_;
    std::deque<std::vector<engine::PointerEvent>> frames_;
    double stepStarted_ = -1;
    std::uint64_t sceneStartFrame_ = 0;
    static constexpr std::uint64_t kSettleFrames = 2;
    // A hold in progress.
    bool holding_ = false;
    Step hold_;
    engine::Vec2 holdAt_{};
    State state_ = State::Running;
    std::string summary_;
};

std::unique_ptr<Driver> makeRobot(const Options& options, std::string& error);

}  // namespace app::robot
