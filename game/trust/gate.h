#pragma once
// The grown-ups' gate: a card over everything that asks, in words, for four numbers tapped in
// order on a keypad of 1 to 9 ("seven, two, nine, four"), new numbers every time. A grown-up
// reads and taps it in a few seconds; a child who cannot read yet can only guess, one key in
// nine at each step. One wrong key, or a tap beside the card, closes it with nothing opened.
// Guessing again does not pay: after each wrong answer the gate stays shut for a while, twice as
// long each time (up to five minutes), so a child tapping at random for an hour gets only a
// handful of guesses of one in 6,561 each. The rest is stored as the moment it ends, so that
// closing and opening the game again does not end it.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/draw_list.h"
#include "platform/backend/scene_pictures.h"

namespace engine {
class World;
}

namespace game::trust {

// When the rest after a wrong answer ends, in whole seconds of the gate's clock.
inline constexpr const char* kGateRestKey = "gaterest";

class Gate {
  public:
    static constexpr int kDigits = 4;
    static constexpr double kFirstWaitSeconds = 10;
    static constexpr double kLongestWaitSeconds = 300;

    // Seconds on a clock that goes on between runs. Unset, the gate keeps the run's own game
    // time, which starts at 0 in every run: headless runs repeat their traces that way.
    using Clock = std::function<double()>;
    // The device's clock, counted from the start of 2026 so that the seconds fit an integer
    // until 2094.
    static Clock deviceClock();

    explicit Gate(std::uint32_t seed, Clock clock = nullptr)
        : random_(seed), clock_(std::move(clock)) {}

    // Puts the card up, unless one is up already. While the gate is resting after a wrong
    // answer it says so instead, and any tap closes that.
    void ask(const engine::World& world, const std::string& forWhat, std::function<void()> passed);
    // Takes every pointer event of the frame while the card is up.
    void beforeFrame(const engine::World& world, std::vector<engine::PointerEvent>& events);
    void draw(engine::DrawList& list) const;
    static std::vector<engine::PictureUse> pictures();

    bool showing() const { return state_ != State::Closed; }
    // What is asked, for tests that play the grown-up: the words, and where each key is.
    const std::string& question() const { return question_; }
    static engine::Vec2 keyCentre(int digit);

  private:
    enum class State { Closed, Asking, Resting };
    void close(const engine::World& world, const char* action, const char* reason);
    void press(const engine::World& world, int digit);
    int keyAt(float x, float y) const;  // 1..9, 0 for none
    bool onCard(float x, float y) const;
    double now(const engine::World& world) const;
    // The rest a run before this one left, read at the first question of the run.
    void restoreRest(const engine::World& world);
    void keepRest(const engine::World& world) const;

    std::mt19937 random_;
    Clock clock_;
    bool restored_ = false;
    State state_ = State::Closed;
    std::string forWhat_;
    std::function<void()> passed_;
    std::vector<int> answer_;
    std::string question_;
    int entered_ = 0;
    int downKey_ = -1;  // the key under the press; 0 on the card between keys; -1 beside it
    double shutUntil_ = 0;
    double now_ = 0;  // the clock at this frame, for the resting card's countdown
    double nextWait_ = kFirstWaitSeconds;
};

}  // namespace game::trust
