#pragma once
// Which way each stretch of a line runs, by the Unicode bidirectional algorithm (FriBidi). An
// Arabic or Hebrew line runs from the right, but the numbers and Latin words in it still read
// left to right ("10:30", "OK"); a shaper told the line's direction would reverse them too, so
// the desktop shapes a line stretch by stretch, each its own way. (The page's canvas orders a
// line itself.)
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct DirectionRun {
    std::size_t from = 0, length = 0;  // bytes of the line
    bool rightToLeft = false;
};

// The stretches of `line` (UTF-8; a malformed byte counts as one neutral character) in the
// order they are drawn from the left, `rightToLeftLine` being the direction of the paragraph.
// A stretch running right to left is shaped that way, so its shaper mirrors its brackets.
std::vector<DirectionRun> visualRuns(const std::string& line, bool rightToLeftLine);

}  // namespace engine
