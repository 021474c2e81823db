#pragma once
// Drives the pointer from a script file, one command per line:
//   wait SECONDS | tap NAME | press NAME | press-at X Y | move-to NAME | move-to X Y | release
//   drag NAME TARGET | hold NAME SECONDS | expect-active NAME | expect-inactive NAME
//   expect-state FIELD VALUE | expect-log TEXT | dump NAME | screenshot NAME
//   key NAME (space, enter, tab, escape, left, right, up, down: pressed, released a frame later)
// '#' starts a comment. A failed expectation or an unknown command fails the run with a
// message naming the script line.
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/seams/driver.h"

namespace app {

struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;
    std::string rest;  // everything after the command, for texts with spaces
};

class ScriptDriver : public Driver {
  public:
    // Reads a script file; false with a message when it is missing, unreadable or a folder.
    static bool readFile(const std::string& file, std::string& text, std::string& error);
    // Parses the whole file first, so that a typo on line 40 fails before anything runs.
    static bool parse(const std::string& text, const std::string& label,
                      std::vector<ScriptLine>& out, std::string& error);
    ScriptDriver(std::vector<ScriptLine> lines, std::string label);

    std::vector<engine::PointerEvent> nextFrame(engine::World& world) override;
    State state() const override { return state_; }
    std::string summary() const override { return summary_; }
    std::vector<engine::KeyEvent> takeKeys() override;
    std::vector<std::string> takeScreenshotRequests() override;

  private:
    struct Frame {
        std::vector<engine::PointerEvent> events;
        long repeat = 1;  // the same frame so many times over (waits and holds)
        std::vector<engine::KeyEvent> keys;
    };
    // Runs commands until one needs frames; false when the script failed.
    bool advance(engine::World& world);
    bool execute(const ScriptLine& line, engine::World& world);
    bool failAt(const ScriptLine& line, const std::string& why);
    bool pointOf(const ScriptLine& line, engine::World& world, const std::string& name,
                 engine::Vec2& at);

    std::vector<ScriptLine> lines_;
    std::string label_;
    std::size_t next_ = 0;
    std::deque<Frame> frames_;
    engine::Vec2 pointer_{667, 375};
    State state_ = State::Running;
    std::string summary_;
    std::vector<std::string> screenshots_;
    std::vector<engine::KeyEvent> keys_;  // this frame's
};

}  // namespace app
