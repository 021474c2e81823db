#include "platform/sdl/text_direction.h"

#include <fribidi.h>

#include <algorithm>

namespace engine {

namespace {

struct Decoded {
    std::vector<FriBidiChar> chars;
    std::vector<std::size_t> at;  // the first byte of each character, and the line's end
};

bool continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Texts come from the catalogues and are valid UTF-8; a broken byte still must not swallow
// the characters after it, so it stands alone as a replacement character.
Decoded decode(const std::string& line) {
    Decoded out;
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        std::size_t length = lead < 0x80             ? 1
                             : (lead & 0xE0) == 0xC0 ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                             : (lead & 0xF8) == 0xF0 ? 4
                                                     : 0;
        if (length > line.size() - i) length = 0;
        for (std::size_t k = 1; k < length; ++k)
            if (!continuation(static_cast<unsigned char>(line[i + k]))) length = 0;
        FriBidiChar code = 0xFFFD;
        if (length == 1) {
            code = lead;
        } else if (length > 1) {
            code = lead & (0x3Fu >> (length - 1));
            for (std::size_t k = 1; k < length; ++k)
                code = (code << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3Fu);
            // Past Unicode's last character, or a surrogate: no character at all.
            if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
        } else {
            length = 1;
        }
        out.chars.push_back(code);
        out.at.push_back(i);
        i += length;
    }
    out.at.push_back(line.size());
    return out;
}

}  // namespace

std::vector<DirectionRun> visualRuns(const std::string& line, bool rightToLeftLine) {
    if (line.empty()) return {};
    // ASCII holds no letter of a right-to-left script and no mark: in a left-to-right
    // paragraph, the algorithm runs all of it left to right. Most lines the game measures are so.
    if (!rightToLeftLine && std::all_of(line.begin(), line.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x80;
        }))
        return {{0, line.size(), false}};
    const Decoded text = decode(line);
    const auto count = static_cast<FriBidiStrIndex>(text.chars.size());
    std::vector<FriBidiCharType> types(text.chars.size());
    std::vector<FriBidiBracketType> brackets(text.chars.size());
    std::vector<FriBidiLevel> levels(text.chars.size());
    std::vector<FriBidiStrIndex> order(text.chars.size());
    for (FriBidiStrIndex i = 0; i < count; ++i) order[i] = i;

    fribidi_get_bidi_types(text.chars.data(), count, types.data());
    fribidi_get_bracket_types(text.chars.data(), count, types.data(), brackets.data());
    // The paragraph's direction is the language's, never guessed from its first letter: an
    // Arabic line that starts with a Latin name still starts at the right.
    FriBidiParType direction = rightToLeftLine ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    bool resolved = fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count,
                                                        &direction, levels.data()) != 0;
    // No flags: marks on a letter stay after it in the line (shaped with it, as HarfBuzz
    // expects), and mirroring is the shaper's.
    resolved = resolved && fribidi_reorder_line(0, types.data(), count, 0, direction, levels.data(),
                                                nullptr, order.data()) != 0;
    if (!resolved) return {{0, line.size(), rightToLeftLine}};

    // `order` holds, for each place from the left, the character drawn there; a run is a
    // stretch of one level whose characters follow each other in the line, forwards for a
    // stretch that runs left to right and backwards for one that runs right to left.
    std::vector<DirectionRun> runs;
    std::size_t first = 0, last = 0;  // characters at the ends of the run being gathered
    auto close = [&](std::size_t from, std::size_t to) {
        const std::size_t low = std::min(from, to), high = std::max(from, to);
        runs.push_back({text.at[low], text.at[high + 1] - text.at[low],
                        FRIBIDI_LEVEL_IS_RTL(levels[from]) != 0});
    };
    for (FriBidiStrIndex place = 0; place < count; ++place) {
        const auto c = static_cast<std::size_t>(order[place]);
        if (place > 0) {
            const bool rtl = FRIBIDI_LEVEL_IS_RTL(levels[first]) != 0;
            const bool follows =
                levels[c] == levels[first] && (rtl ? c + 1 == last : c == last + 1);
            if (follows) {
                last = c;
                continue;
            }
            close(first, last);
        }
        first = last = c;
    }
    close(first, last);
    return runs;
}

}  // namespace engine
