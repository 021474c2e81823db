#include "platform/render/text_layout.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

// One character of a UTF-8 text: where it starts and which code point it is.
struct Character {
    std::size_t at = 0;
    char32_t code = 0;
};

std::vector<Character> charactersOf(const std::string& text) {
    std::vector<Character> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80    ? 1
                           : lead >= 0xF0 ? 4
                           : lead >= 0xE0 ? 3
                           : lead >= 0xC0 ? 2
                                          : 1;
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        std::size_t next = i + 1;
        for (; next < text.size() && next < i + static_cast<std::size_t>(length); ++next) {
            const auto byte = static_cast<unsigned char>(text[next]);
            if ((byte & 0xC0) != 0x80) break;
            code = (code << 6) | (byte & 0x3F);
        }
        out.push_back({i, code});
        i = next;
    }
    return out;
}

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == 0x3000;
}

// Han, kana and the punctuation written with them: a line may break before or after any of
// them. Korean is left out: it breaks at its spaces.
bool breaksAround(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) ||  // radicals
           (c >= 0x3000 && c <= 0x30FF) ||  // CJK punctuation, hiragana, katakana
           (c >= 0x3100 && c <= 0x31FF) ||  // bopomofo, katakana extensions
           (c >= 0x3400 && c <= 0x4DBF) ||  // Han extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // Han
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFF60) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // Han beyond the basic plane
}

// What may not start a line: closing brackets, the marks that end a clause, and the signs
// that lengthen or repeat the character before them.
constexpr std::u32string_view kClosing = U"、。，．！？：；」』）】〉》〕…ー〜々ゝゞヽヾ!?.,:;)]}%";
// What may not end a line: opening brackets.
constexpr std::u32string_view kOpening = U"「『（【〈《〔([{";

bool isClosing(char32_t c) {
    return kClosing.find(c) != std::u32string_view::npos;
}

// The marks that end a clause in Chinese and Japanese, where a line reads best ending.
bool isClauseMark(char32_t c) {
    return std::u32string_view(U"、。，！？：；").find(c) != std::u32string_view::npos;
}

bool isOpening(char32_t c) {
    return kOpening.find(c) != std::u32string_view::npos;
}

// Where a line may end before character i: at a space (which belongs to neither line) unless
// closing punctuation follows it, or between two characters where one is Han or kana.
enum class Break { None, AtSpace, Between };
Break breakBefore(const std::vector<Character>& cs, std::size_t i) {
    if (i == 0 || i >= cs.size()) return Break::None;
    if (isSpace(cs[i].code)) {
        if (isSpace(cs[i - 1].code)) return Break::None;
        std::size_t next = i;
        while (next < cs.size() && isSpace(cs[next].code)) ++next;
        return next < cs.size() && isClosing(cs[next].code) ? Break::None : Break::AtSpace;
    }
    const char32_t before = cs[i - 1].code, after = cs[i].code;
    if (isSpace(before) || isClosing(after) || isOpening(before)) return Break::None;
    return breaksAround(before) || breaksAround(after) ? Break::Between : Break::None;
}

std::string withoutLeadingSpaces(const std::string& text) {
    const std::vector<Character> cs = charactersOf(text);
    std::size_t first = 0;
    while (first < cs.size() && isSpace(cs[first].code)) ++first;
    return first == 0 ? text : first == cs.size() ? std::string() : text.substr(cs[first].at);
}

void wrapParagraph(std::string rest, int wrapWidth, const LineWidth& widthOf,
                   std::vector<std::string>& out) {
    while (!rest.empty()) {
        const std::vector<Character> cs = charactersOf(rest);
        const std::size_t count = cs.size();
        auto prefix = [&](std::size_t n) { return n >= count ? rest : rest.substr(0, cs[n].at); };
        // Widths grow with length, so the count that fits is found by halving.
        std::size_t fits = 0, lo = 1, hi = count;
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
        // The last place a line may end that keeps it inside the box: a space within the
        // characters that fit, or a break between characters right after the last of them.
        std::size_t cut = 0;
        Break kind = Break::None;
        for (std::size_t i = fits; i > 0; --i) {
            const Break b = breakBefore(cs, i);
            if (b == Break::Between || (b == Break::AtSpace && i < fits)) {
                cut = i;
                kind = b;
                break;
            }
        }
        if (kind == Break::None) cut = fits;
        // Chinese and Japanese break anywhere, so a greedy line may take the first words of the
        // last clause ("點一下蓋子，打開" over "它吧！"); where the rest after a clause's mark
        // fits one line, the line ends at the mark instead, in no more lines than before.
        if (kind == Break::Between)
            for (std::size_t i = cut; i > 1; --i)
                if (isClauseMark(cs[i - 1].code) && breakBefore(cs, i) != Break::None) {
                    if (widthOf(withoutLeadingSpaces(rest.substr(cs[i].at))) < wrapWidth) cut = i;
                    break;
                }
        out.push_back(prefix(cut));
        rest = withoutLeadingSpaces(rest.substr(cs[cut].at));
    }
}

}  // namespace

bool canWrap(const std::string& text) {
    const std::vector<Character> cs = charactersOf(text);
    for (std::size_t i = 1; i < cs.size(); ++i)
        if (breakBefore(cs, i) != Break::None) return true;
    return false;
}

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
    const bool tooWide = wrapWidth > 0 && whole > wrapWidth && canWrap(text);
    if (!hasBreak && !tooWide) {
        shape.lines = {text};
        shape.width = whole;
        return shape;
    }
    shape.oneLine = false;
    shape.lines = breakTextLines(text, tooWide ? wrapWidth : 0, widthOf);
    if (tooWide) {
        shape.width = wrapWidth;
    } else {
        for (const std::string& line : shape.lines)
            shape.width = std::max(shape.width, line.empty() ? 0 : widthOf(line));
    }
    return shape;
}

FittedText fitText(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                   const TextMeasures& measures) {
    FittedText fitted;
    for (int percent = 100; percent >= kSmallestTextPercent; percent -= 5) {
        const int px = std::max(1, (pixelSize * percent + 50) / 100);
        if (percent < 100 && px == fitted.pixelSize) continue;
        fitted.pixelSize = px;
        fitted.shape = shapeText(
            text, boxWidth, [&](const std::string& line) { return measures.lineWidth(line, px); });
        const int height = measures.lineHeight(px) * static_cast<int>(fitted.shape.lines.size());
        fitted.fits = (boxWidth <= 0 || fitted.shape.width <= boxWidth) &&
                      (boxHeight <= 0 || height <= boxHeight);
        if (fitted.fits) break;
    }
    return fitted;
}

int lineOffset(int boxWidth, int lineWidth, TextAlign align) {
    if (align == TextAlign::Center) return (boxWidth - lineWidth) / 2;
    if (align == TextAlign::Right) return boxWidth - lineWidth;
    return 0;
}

LaidOutText layOutText(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                       TextAlign align, const TextMeasures& measures) {
    const FittedText fitted = fitText(text, pixelSize, boxWidth, boxHeight, measures);
    const int px = fitted.pixelSize;
    const TextShape& shape = fitted.shape;
    const int lineHeight = measures.lineHeight(px);
    const int ascent = measures.ascent ? measures.ascent(px) : 0;
    LaidOutText out;
    out.pixelSize = px;
    out.width = std::clamp(shape.width, 1, kMaxTextSide);
    out.height = std::clamp(lineHeight * static_cast<int>(shape.lines.size()), 1, kMaxTextSide);
    for (std::size_t i = 0; i < shape.lines.size(); ++i) {
        const std::string& line = shape.lines[i];
        const int width = line.empty() ? 0 : measures.lineWidth(line, px);
        const int shift = line.empty() || !measures.lineShift ? 0 : measures.lineShift(line, px);
        out.lines.push_back({line,
                             (shape.oneLine ? 0 : lineOffset(out.width, width, align)) + shift,
                             static_cast<int>(i) * lineHeight + ascent});
    }
    return out;
}

}  // namespace engine
