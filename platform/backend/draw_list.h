#pragma once
// What one frame looks like, flattened for a drawing backend. The engine fills it from the
// scene tree in draw order (later commands are drawn on top); backends only draw it.
#include <string>
#include <vector>

#include "platform/scene/math.h"
#include "platform/ui/text_align.h"

namespace engine {

struct DrawCommand {
    enum class Kind { Image, Text, Particle, Rect };
    Kind kind = Kind::Image;
    // Placement in canvas pixels (reference canvas, origin top-left, y down). The rectangle
    // of size width x height is centred on (centerX, centerY), then turned clockwise.
    float centerX = 0, centerY = 0;
    float width = 0, height = 0;
    float rotationDeg = 0;
    Color color;          // multiplies the picture; alpha 0 means nothing is drawn
    std::string picture;  // asset path relative to the content folder, e.g. "pictures/bowl.svg"
    float fill = 1;       // fraction of the picture shown, from the left edge
    std::string text;     // Kind::Text
    float fontSize = 32;  // canvas pixels
    TextAlign align = TextAlign::Center;
    // Drawn only in the bars beside the canvas, where the output is wider or taller than it:
    // the scene's background reaching out to the screen's edges. Never pressed, never clipped
    // to the canvas, and drawn again only when the whole output is.
    bool band = false;
    // The language a text is written in, for its font, shaping and direction; empty for the
    // frame's own language (a language's name written in itself is in another).
    std::string language;
};

// How much of the output lies beyond the canvas on each side, in canvas pixels: the bars. All
// zero where the output has the canvas's shape, or before the home knows its size.
struct BarSizes {
    float top = 0, right = 0, bottom = 0, left = 0;
};

struct DrawList {
    float canvasWidth = 1334, canvasHeight = 750;
    BarSizes bars;  // of the output the last frame went to, for overlays placed in the bars
    Color clear{0.98f, 0.93f, 0.82f, 1};
    // The language the frame's texts are in, unless a text names its own.
    std::string language = "en";
    std::vector<DrawCommand> commands;
};

}  // namespace engine
