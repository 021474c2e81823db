#pragma once
// Checks on a scene file's text made before it is parsed, and the place of a parse fault:
// what lets the loader name a line and column for faults the JSON parser reports without one.
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// The byte at which arrays and objects nest deeper than `limit`, if they ever do.
std::optional<std::size_t> firstTooDeep(const std::string& text, int limit);

// "line L, column C" of a byte offset.
std::string lineAndColumn(const std::string& text, std::size_t byte);

// Parses the text again to find where it fails and why, as "line L, column C: reason".
std::string parseFault(const std::string& text);

}  // namespace engine
