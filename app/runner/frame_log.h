#pragma once
// Every frame's work, one line each, for the desktop benchmark to find the long ones: which
// scene, how far into it, and how long the frame took. Written as it goes, so a run that is
// stopped still leaves every frame up to then.
#include <cstdint>
#include <fstream>
#include <string>

namespace app {

class FrameLog {
  public:
    bool open(const std::string& file);
    bool active() const { return out_.is_open(); }
    // `frame` counts from 1 over the whole run; the frame within the scene is counted here.
    void frame(std::uint64_t frame, const std::string& scene, double milliseconds);

  private:
    std::ofstream out_;
    std::string scene_;
    std::uint64_t sceneFrame_ = 0;
};

}  // namespace app
