#pragma once
// The finishing step every sound goes through after its recipe: fold a loop's tail onto its
// start, remove DC, soften the edges of one-shots, and set the level.
#include <vector>

#include "buffer.h"
#include "registry.h"

namespace sfx {

struct Levels {
    double peak = 0;         // largest |sample|, full scale = 1
    double rms = 0;          // over all channels
    std::vector<double> dc;  // mean of each channel
};

Levels measure(const Buffer& b);

// Brings `raw` (as the recipe left it) to the finished sound of `target`'s exact length.
void finish(Buffer& raw, const SoundTarget& target);

// Holds peaks under `ceiling` with a smooth gain curve, treating the buffer as a loop when
// `circular` (so the gain at the seam matches on both sides).
void limit(Buffer& b, double ceiling, bool circular);

}  // namespace sfx
