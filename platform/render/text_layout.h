#pragma once
// How a text is broken into lines and each line placed in its box, for any home that can
// measure a line in its font: the desktop's font library and the page's canvas lay texts out
// by this one rule.
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/draw_list.h"

namespace engine {

// The width of one line in whole pixels, ink overhang included.
using LineWidth = std::function<int(const std::string& line)>;

// The lines of `text`: broken at each '\n' and, when wrapWidth > 0, greedily at the last place
// that keeps a line narrower than wrapWidth. A line may end at a space (which belongs to neither
// line, and no line starts with one) or between two characters where one is Han or kana
// (Chinese and Japanese have no spaces; Korean, like Latin, breaks at its spaces), but never
// before closing punctuation (。、！？」） and their ASCII forms) nor after an opening bracket.
// A word with no such place before it in the box is cut where the box ends. Where Chinese or
// Japanese would break inside the last clause, and that clause fits a line of its own, the line
// ends at the clause's mark (，、。) instead.
std::vector<std::string> breakTextLines(const std::string& text, int wrapWidth,
                                        const LineWidth& widthOf);

// Whether `text` has any place a line may end other than its line breaks.
bool canWrap(const std::string& text);

// A text's lines and the width of its box. A text with no line break that fits its box (or a
// single word wider than it, which overflows rather than being cut) is one line as wide as it.
struct TextShape {
    std::vector<std::string> lines;
    int width = 0;
    bool oneLine = true;
};
TextShape shapeText(const std::string& text, int wrapWidth, const LineWidth& widthOf);

// A text too large for its box is drawn smaller, in steps of 5 % of its size, until its lines
// fit the box's width and, together, its height; never below this share of its size (past it,
// the text overflows, and the test over every catalogue says so).
inline constexpr int kSmallestTextPercent = 70;

// How a home measures a font at an em size: a line's width, and the distance between lines;
// for laying a text out in its raster also how far right of its start a line's first glyph goes
// so that ink reaching left of it still shows, and the baseline's depth below a line's top
// (none, when not given).
struct TextMeasures {
    std::function<int(const std::string& line, int pixelSize)> lineWidth;
    std::function<int(int pixelSize)> lineHeight;
    std::function<int(const std::string& line, int pixelSize)> lineShift;
    std::function<int(int pixelSize)> ascent;
};

struct FittedText {
    int pixelSize = 0;
    TextShape shape;
    bool fits = true;
};
// `text` at pixelSize, or smaller, in a box of boxWidth x boxHeight (a height of 0 or less
// holds any number of lines).
FittedText fitText(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                   const TextMeasures& measures);

// Where a line of lineWidth starts inside a box of boxWidth.
int lineOffset(int boxWidth, int lineWidth, TextAlign align);

// A text as its raster is made: the em size it is drawn at (fitted to its box), the raster's
// size, and every line with where its first glyph is placed and its baseline. A text that is one
// line is as wide as it and starts at the raster's left; the lines of a longer one are aligned
// inside the box's width, one line height apart.
struct TextLine {
    std::string text;
    int x = 0, baseline = 0;
};
struct LaidOutText {
    int pixelSize = 0, width = 0, height = 0;
    std::vector<TextLine> lines;
};
inline constexpr int kMaxTextSide = 8192;
LaidOutText layOutText(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                       TextAlign align, const TextMeasures& measures);

}  // namespace engine
