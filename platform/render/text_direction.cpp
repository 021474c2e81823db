/*
 * Splits a line into UTF-8 characters, gives each a direction, settles the neutral ones from their
 * neighbours, then merges equal neighbours into runs. The runs are built in the order of the bytes
 * and turned round at the end for a right-to-left line. An empty line gives no runs.
 */
#include "platform/render/text_direction.h"

#include <algorithm>

namespace engine {

namespace {

enum class Strength { Left, Right, Neutral };

// What a character's own direction is, from its block: enough for the scripts the game writes.
Strength strengthOf(char32_t c) {
    // The two ranges of Arabic digits are cut out of the block and fall through to Left, since
    // numbers read left to right even inside Arabic text.
    if ((c >= 0x0590 && c <= 0x08FF && !(c >= 0x0660 && c <= 0x0669) &&
         !(c >= 0x06F0 && c <= 0x06F9)) ||
        (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return Strength::Right;
    if (c < 0x80) {
        const bool letterOrDigit =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        return letterOrDigit ? Strength::Left : Strength::Neutral;
    }
    // General punctuation, symbols and spaces of the other blocks are neutral.
    if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x00A0 && c <= 0x00BF) || c == 0x00D7 ||
        c == 0x00F7 || (c >= 0x3000 && c <= 0x3003))
        return Strength::Neutral;
    return Strength::Left;
}

struct Piece {
    std::size_t at, length;
    Strength strength;
};

std::vector<Piece> piecesOf(const std::string& line) {
    std::vector<Piece> out;
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        // A stray continuation byte (0x80 to 0xBF) counts as a character of one byte, so the loop
        // moves on whatever the input.
        std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 1;
        // A sequence cut off by the end of the line is shortened to the bytes left, which keeps
        // the inner loop inside the string.
        length = std::min(length, line.size() - i);
        // The mask keeps the lead byte's payload. For D7 90 it is 0x1F: 0x17 shifted by 6, plus
        // 0x10, gives 0x05D0, a Hebrew letter.
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
        out.push_back({i, length, strengthOf(code)});
        i += length;
    }
    return out;
}

}  // namespace

std::vector<DirectionRun> visualRuns(const std::string& line, bool rightToLeftLine) {
    std::vector<Piece> pieces = piecesOf(line);
    const Strength edge = rightToLeftLine ? Strength::Right : Strength::Left;
    // Neutrals between two stretches of one direction take it; others take the line's.
    for (std::size_t i = 0; i < pieces.size();) {
        if (pieces[i].strength != Strength::Neutral) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < pieces.size() && pieces[end].strength == Strength::Neutral) ++end;
        // The piece before is already settled, because the scan goes left to right, and the one at
        // end is not neutral, so neither side can be Neutral here.
        const Strength before = i == 0 ? edge : pieces[i - 1].strength;
        const Strength after = end == pieces.size() ? edge : pieces[end].strength;
        const Strength resolved = before == after ? before : edge;
        for (std::size_t k = i; k < end; ++k) pieces[k].strength = resolved;
        i = end;
    }
    std::vector<DirectionRun> runs;
    for (const Piece& p : pieces) {
        const bool rtl = p.strength == Strength::Right;
        if (!runs.empty() && runs.back().rightToLeft == rtl)
            runs.back().length += p.length;
        else
            runs.push_back({p.at, p.length, rtl});
    }
    // Only the order of the runs changes; from still indexes the original bytes. Four Hebrew
    // letters, a space and "10" give {0, 9} and {9, 2}, returned with {9, 2} first.
    if (rightToLeftLine) std::reverse(runs.begin(), runs.end());
    return runs;
}

}  // namespace engine
