#pragma once
// The monkey: a restless child who presses, drags, holds and lets go anywhere on the screen,
// and more often on whatever can be pressed right now, for as long as the run lasts. It
// knows nothing of the scenes, only what the pointer would reach, and from one seed it does
// the same thing every time.
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/options/options.h"
#include "app/seams/driver.h"

namespace app::monkey {

class MonkeyDriver : public Driver {
  public:
    explicit MonkeyDriver(unsigned seed);

    std::vector<engine::PointerEvent> nextFrame(engine::World& world) override;
    // It never stops by itself; the run's time limit ends it.
    State state() const override { return State::Running; }
    std::string summary() const override;

    struct Counts {
        int gestures = 0;
        int onObjects = 0;  // gestures that began on a pressable named object
        int sceneLoads = 0;
        int rounds = 0;  // back at the main menu from the last scene
    };
    const Counts& counts() const { return counts_; }

  private:
    // What a press could reach now, and where the drop targets are.
    struct Spot {
        std::string name;
        engine::Vec2 at;
    };
    void look(engine::World& world, std::vector<Spot>& pressable, std::vector<Spot>& targets) const;
    void planGesture(engine::World& world);
    engine::Vec2 anywhere();
    int below(int n);
    bool chance(int percent) { return below(100) < percent; }
    void press(engine::Vec2 at) {
        queue_.push_back({{engine::PointerEvent::Type::Down, at.x, at.y}});
    }
    void release(engine::Vec2 at) {
        queue_.push_back({{engine::PointerEvent::Type::Up, at.x, at.y}});
    }
    void idle(int frames);
    void glide(engine::Vec2 from, engine::Vec2 to, int frames);

    unsigned seed_;
    std::mt19937 random_;
    std::deque<std::vector<engine::PointerEvent>> queue_;
    std::string scene_;
    Counts counts_;
};

std::unique_ptr<Driver> makeMonkey(const Options& options, std::string& error);

}  // namespace app::monkey
