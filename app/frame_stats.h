#pragma once
// Frame timings for the desktop figures: time from process start to the first drawn frame,
// and the work of each frame (update and draw submission), per scene.
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace app {

class FrameStats {
  public:
    using Clock = std::chrono::steady_clock;
    // The moment the program began, as near as the process can tell.
    static Clock::time_point processStart();

    void firstFramePresented();
    void frame(const std::string& scene, double milliseconds);
    bool write(const std::string& file) const;

  private:
    double firstFrameMs_ = -1;
    std::map<std::string, std::vector<double>> frames_;
};

}  // namespace app
