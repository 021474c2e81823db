#pragma once
// How each of the game's languages is written: the font its texts are drawn in, the script the
// shaper is told, and which way its lines run. Both homes draw a text by its language's entry,
// so an Arabic text is shaped and aligned right to left on the desktop and on the page alike.
#include <string_view>
#include <vector>

#include "platform/backend/draw_list.h"

namespace engine {

struct Writing {
    std::string_view language;  // the game's code, e.g. "ja"
    // The language's font (content path), cut at build time to the glyphs its catalogue uses.
    std::string_view font;
    // The font a text naming this language in itself is drawn with when the game is in another
    // language (the corner's card of languages): the glyphs of that name alone, a few kilobytes, so
    // that showing every language's name costs no language's whole font.
    std::string_view nameFont;
    std::string_view script;  // ISO 15924: Latn, Cyrl, Grek, Arab, Hebr, Deva, Hani, Jpan, Kore
    bool rightToLeft = false;
};

// Every language the game is written in, English first.
const std::vector<Writing>& writings();
// A language's entry; English for a code the game does not know.
const Writing& writingOf(std::string_view language);

// What a text command is drawn with in a frame whose texts are in `runLanguage`.
struct TextFace {
    std::string_view font;
    std::string_view script;
    bool rightToLeft = false;
    bool operator==(const TextFace&) const = default;
};
TextFace faceOf(const DrawCommand& text, std::string_view runLanguage);

// A text's alignment in its box as drawn: right-to-left lines start at the right, so a text
// set to start at one edge starts at the other.
TextAlign alignmentOf(const DrawCommand& text, const TextFace& face);

}  // namespace engine
