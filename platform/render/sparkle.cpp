/*
 * Computes the sparkle's alpha on the first call and gives later callers a reference to the same
 * buffer.
 */
#include "platform/render/sparkle.h"

#include <algorithm>
#include <cmath>

#include "platform/render/placement.h"

namespace engine {

const std::vector<std::uint8_t>& sparkleAlpha() {
    static const std::vector<std::uint8_t> alpha = [] {
        constexpr int kSize = kSparkleSide;
        std::vector<std::uint8_t> a(static_cast<std::size_t>(kSize * kSize));
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Pixel centres map into -1 to 1: column 0 gives -63/64 and column 63 gives 63/64,
                // so the shape is symmetric.
                const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
                const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
                const float glow = std::exp(-(dx * dx + dy * dy) / 0.09f);
                const float rayX = std::exp(-dy * dy / 0.004f) * std::max(0.0f, 1 - std::fabs(dx));
                const float rayY = std::exp(-dx * dx / 0.004f) * std::max(0.0f, 1 - std::fabs(dy));
                // Near the centre the glow and both rays add up to well over 1, hence the clamp
                // before the byte conversion.
                a[static_cast<std::size_t>(y * kSize + x)] =
                    colourByte(std::clamp(glow + 0.9f * (rayX + rayY), 0.0f, 1.0f));
            }
        }
        return a;
    }();
    return alpha;
}

}  // namespace engine
