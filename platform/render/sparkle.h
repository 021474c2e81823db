#pragma once
// The sparkle a particle is drawn as when its picture is missing: a soft round glow crossed by
// two thin rays, white, which reads as a twinkle at any size. Both homes draw it from these
// same pixels.
#include <cstdint>
#include <vector>

namespace engine {

constexpr int kSparkleSide = 64;

// Its alpha, a byte per pixel, row by row, kSparkleSide pixels a side.
const std::vector<std::uint8_t>& sparkleAlpha();

}  // namespace engine
