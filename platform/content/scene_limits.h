#pragma once
// How big a scene file may get before the loader refuses it. A damaged or hostile file must
// fail its load with a message, not exhaust the stack, the memory or the patience of a child.
// Each limit sits far above what the game's own scenes need; their figures when these were set:
//   largest file           Juicemaking.json, 78 KB
//   deepest JSON nesting   14 levels (Juicemaking)
//   deepest object         6 levels of children (Juicemaking)
//   most objects           346 (Juicemaking, after templates)
//   template expansion     6,211 values and bytes of text copied (Topping, 65 instances)
//   largest number         1,400 (Juicemaking)
#include <cstddef>

namespace engine::scene_limits {

inline constexpr std::size_t kFileBytes = 4 * 1024 * 1024;
inline constexpr int kJsonDepth = 100;
inline constexpr int kObjectDepth = 32;
inline constexpr std::size_t kObjects = 10'000;
// Values copied out of templates plus bytes of text they add, summed over the whole file.
inline constexpr std::size_t kExpansion = 1'000'000;
// Positions, sizes, times and counts alike; also keeps every value inside a float.
inline constexpr double kNumber = 1e6;

}  // namespace engine::scene_limits
