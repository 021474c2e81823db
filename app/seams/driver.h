#pragma once
// Something that moves the single pointer frame by frame: a script, the robot player or the
// monkey. The runner asks it for each frame's events before the frame runs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/backend.h"

namespace engine {
class World;
}

namespace app {

class Driver {
  public:
    enum class State { Running, Done, Failed, Stuck };
    virtual ~Driver() = default;
    // Events for the next frame; the state says whether there will be more.
    virtual std::vector<engine::PointerEvent> nextFrame(engine::World& world) = 0;
    virtual State state() const = 0;
    // Why it failed or got stuck, or what it did: for the message and the last trace line.
    virtual std::string summary() const = 0;
    // Key events for the same frame, asked right after nextFrame (empty when none).
    virtual std::vector<engine::KeyEvent> takeKeys() { return {}; }
    // Screenshots the driver asks for, by name, taken after the frame (empty when none).
    virtual std::vector<std::string> takeScreenshotRequests() { return {}; }
};

struct Options;
// Makes a run's driver from its command line; null, with `error` saying why, when it cannot.
using MakeDriver = std::function<std::unique_ptr<Driver>(const Options&, std::string& error)>;

}  // namespace app
