#pragma once
// Frame timings for the desktop figures: time from process start to the first drawn frame,
// and the work of each frame (update and draw submission), per scene.
//
// A run may last for hours, so frame times are not kept one by one: each scene counts them in
// bins 1 % wide, which puts its median and 99th percentile within half a percent of the
// exact figure in a fixed few kilobytes. The largest frame is kept exactly.
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace app {

class FrameStats {
  public:
    using Clock = std::chrono::steady_clock;
    // The moment the program began, as near as the process can tell.
    static Clock::time_point processStart();

    void firstFramePresented();
    void frame(const std::string& scene, double milliseconds);
    bool write(const std::string& file) const;

    // Bins run from 1 microsecond up by 1 % each, to past 20 seconds; beyond both ends they
    // clamp (a frame that short is "no work", one that long is reported by its maximum).
    static constexpr double kFirstBinMs = 0.001;
    static constexpr double kBinGrowth = 1.01;
    static constexpr std::size_t kBins = 1700;

    struct Scene {
        std::uint64_t frames = 0;
        double maxMs = 0;
        std::array<std::uint32_t, kBins> bins{};
        // The frame time below which the given share of frames falls.
        double percentile(double share) const;
    };
    const std::map<std::string, Scene>& scenes() const { return scenes_; }

  private:
    double firstFrameMs_ = -1;
    std::map<std::string, Scene> scenes_;
};

}  // namespace app
