#pragma once
// Which way each stretch of a line runs. An Arabic or Hebrew line runs from the right, but the
// numbers and Latin words in it still read left to right ("10", "OK"); a shaper told the
// line's direction reverses them too, so the desktop shapes a line stretch by stretch. (The
// page's canvas orders a line itself.)
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct DirectionRun {
    std::size_t from = 0, length = 0;  // bytes of the line
    bool rightToLeft = false;
};

// The stretches of `line` in the order they are drawn from the left. Letters of right-to-left
// scripts run right to left; other letters and digits left to right; spaces and punctuation
// go with their neighbours when both run the same way, else with the line.
std::vector<DirectionRun> visualRuns(const std::string& line, bool rightToLeftLine);

}  // namespace engine
