#pragma once
// The six fruits a child can pick, by the identifiers the state record, the command line, the
// traces and the scene files use, in the game's order (the selection scene's, the robot's).
#include <array>
#include <string_view>

namespace game {

inline constexpr std::array<std::string_view, 6> kFruits{"stawberry", "cherry", "banana",
                                                         "mango",     "grapes", "mulberry"};

// Whether `name` is one of them.
constexpr bool isFruit(std::string_view name) {
    for (std::string_view fruit : kFruits)
        if (fruit == name) return true;
    return false;
}

}  // namespace game
