/*
 * Breaks a text into lines for a pixel width and finds where each line starts in its box,
 * measuring only through the caller's widthOf. shapeText() decides whether the text needs breaking
 * at all; if so, breakTextLines() splits it at '\n' and hands non-empty paragraphs to
 * wrapParagraph() when there is a width to keep. No state is kept between calls.
 */
#include "platform/render/text_layout.h"

#include <algorithm>

namespace engine {

namespace {

// Byte offsets where each UTF-8 character starts, so a cut never splits one.
std::vector<std::size_t> characterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    // UTF-8 continuation bytes look like 10xxxxxx and are skipped: "aéb" is four bytes and gives
    // 0, 1, 3.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}

bool isBreak(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

void wrapParagraph(std::string rest, int wrapWidth, const LineWidth& widthOf,
                   std::vector<std::string>& out) {
    while (!rest.empty()) {
        const std::vector<std::size_t> starts = characterStarts(rest);
        const std::size_t count = starts.size();
        auto prefix = [&](std::size_t n) { return n >= count ? rest : rest.substr(0, starts[n]); };
        // Widths grow with length, so the count that fits is found by halving.
        std::size_t fits = 0, lo = 1, hi = count;
        // mid is at least 1, so the unsigned hi cannot go below 0. With 10 px characters and
        // wrapWidth 35, "ab cd" tries 3 (30 fits), then 4 (40 does not), and fits ends at 3.
        while (lo <= hi) {
            const std::size_t mid = (lo + hi) / 2;
            if (widthOf(prefix(mid)) < wrapWidth) {
                fits = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        if (fits >= count) {
            out.push_back(rest);
            return;
        }
        fits = std::max<std::size_t>(fits, 1);
        std::size_t cut = 0;
        // Index 0 is left out, so a leading space makes no empty line and cut == 0 can mean that
        // no break was found. In the same example index 2 is the space: "ab" goes out and "cd"
        // stays for the next round.
        for (std::size_t i = fits - 1; i > 0; --i) {
            if (isBreak(rest[starts[i]])) {
                cut = i;
                break;
            }
        }
        if (cut > 0) {
            out.push_back(rest.substr(0, starts[cut]));
            // A break character is a single byte, so + 1 drops exactly that one; other blanks next
            // to it stay in the text.
            rest = rest.substr(starts[cut] + 1);
        } else {
            out.push_back(prefix(fits));
            rest = rest.substr(starts[fits]);
        }
    }
}

}  // namespace

std::vector<std::string> breakTextLines(const std::string& text, int wrapWidth,
                                        const LineWidth& widthOf) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    // A text ending in '\n' gets a last empty line, and an empty text gives one empty line.
    for (;;) {
        const std::size_t end = text.find('\n', from);
        std::string paragraph =
            text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (wrapWidth > 0 && !paragraph.empty())
            wrapParagraph(std::move(paragraph), wrapWidth, widthOf, lines);
        else
            lines.push_back(std::move(paragraph));
        if (end == std::string::npos) return lines;
        from = end + 1;
    }
}

TextShape shapeText(const std::string& text, int wrapWidth, const LineWidth& widthOf) {
    TextShape shape;
    const int whole = text.empty() ? 0 : widthOf(text);
    const bool hasBreak = text.find('\n') != std::string::npos;
    // A single word wider than its box overflows rather than being cut mid-word.
    const bool tooWide = wrapWidth > 0 && whole > wrapWidth && text.find(' ') != std::string::npos;
    if (!hasBreak && !tooWide) {
        shape.lines = {text};
        shape.width = whole;
        return shape;
    }
    shape.oneLine = false;
    shape.lines = breakTextLines(text, tooWide ? wrapWidth : 0, widthOf);
    // A wrapped text keeps the whole wrapWidth as its box, even when its lines are shorter;
    // otherwise the widest line sets the width.
    if (tooWide) {
        shape.width = wrapWidth;
    } else {
        for (const std::string& line : shape.lines)
            shape.width = std::max(shape.width, line.empty() ? 0 : widthOf(line));
    }
    return shape;
}

int lineOffset(int boxWidth, int lineWidth, TextAlign align) {
    if (align == TextAlign::Center) return (boxWidth - lineWidth) / 2;
    if (align == TextAlign::Right) return boxWidth - lineWidth;
    return 0;
}

}  // namespace engine
