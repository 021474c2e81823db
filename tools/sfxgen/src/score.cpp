/*
 * Turns a line of tune text into notes with start times, working strictly left to right. Each
 * token is split at its colon, its length is read before its name, and its start is the sum of the
 * lengths before it. The first bad token throws, so no partial tune is returned.
 */
#include "score.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace sfx {
namespace {

[[noreturn]] void bad(std::string_view token, const char* why) {
    throw std::invalid_argument("tune token \"" + std::string(token) + "\": " + why);
}

}  // namespace

int midiOf(std::string_view name) {
    static constexpr int kPitchClass[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') bad(name, "expected a note A to G");
    int pc = kPitchClass[name[0] - 'A'];
    std::size_t i = 1;
    if (i < name.size() && name[i] == '#')
        ++pc, ++i;
    else if (i < name.size() && name[i] == 'b')
        --pc, ++i;
    int octave = 0;
    const char* first = name.data() + i;
    const char* last = name.data() + name.size();
    auto [end, err] = std::from_chars(first, last, octave);
    if (err != std::errc() || end != last || first == last) bad(name, "expected an octave number");
    // Bb3 gives 12 * (3 + 1) + 10 = 58. An accidental may step outside 0 to 11 and still land
    // right: Cb4 gives 60 - 1 = 59, the same as B3.
    const int midi = 12 * (octave + 1) + pc;
    if (midi < 0 || midi > 127) bad(name, "note out of range");
    return midi;
}

std::vector<Note> parseTune(std::string_view text) {
    std::vector<Note> notes;
    double at = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A bar line only separates tokens, like a space; bar lengths are not checked.
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '|'))
            ++pos;
        if (pos >= text.size()) break;
        std::size_t end = pos;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n' && text[end] != '|')
            ++end;
        const std::string_view token = text.substr(pos, end - pos);
        pos = end;
        const std::size_t colon = token.find(':');
        if (colon == std::string_view::npos) bad(token, "expected NAME:STEPS");
        const std::string_view name = token.substr(0, colon);
        const std::string_view length = token.substr(colon + 1);
        double steps = 0;
        auto [lend, err] = std::from_chars(length.data(), length.data() + length.size(), steps);
        // Written as !(steps > 0) so that a parsed NaN is refused along with zero and negative
        // lengths.
        if (err != std::errc() || lend != length.data() + length.size() || !(steps > 0))
            bad(token, "expected a positive length after ':'");
        // A rest is stored as a note too, so a rest at the end still counts in tuneSteps.
        const int midi = name == "r" ? -1 : midiOf(name);
        notes.push_back({midi, at, steps});
        at += steps;
    }
    return notes;
}

// Relies on the notes being in order, as parseTune leaves them: "E5:2 r:2" ends at 2 + 2 = 4.
double tuneSteps(const std::vector<Note>& notes) {
    return notes.empty() ? 0.0 : notes.back().step + notes.back().steps;
}

}  // namespace sfx
