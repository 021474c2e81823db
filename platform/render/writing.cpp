/*
 * Keeps one table of languages and answers from it which font, script and direction a text command
 * is drawn with. faceOf looks up the entry for the text's own language or the frame's, and
 * alignmentOf then takes the face it returned. The table is built on first use and not changed
 * afterwards, so references to its entries stay valid.
 */
#include "platform/render/writing.h"

namespace engine {

namespace {

constexpr std::string_view kRounded = "fonts/ComicNeueUnkerned-Bold.otf";

// The game's rounded font covers the Latin languages that need nothing past Latin-1 and a few
// of Latin Extended-A; the others take a face that covers the whole language, so that no text
// mixes two.
std::vector<Writing> makeWritings() {
    // Both paths are the same font here, so a language's name looks the same whichever language
    // the game runs in.
    auto rounded = [](std::string_view code) {
        return Writing{code, kRounded, kRounded, "Latn", false};
    };
    auto own = [](std::string_view code, std::string_view font, std::string_view nameFont,
                  std::string_view script, bool rtl) {
        return Writing{code, font, nameFont, script, rtl};
    };
    // The first entry is also what writingOf falls back to, so English has to stay at the front.
    return {
        rounded("en"),
        rounded("es"),
        rounded("pt-BR"),
        rounded("fr"),
        rounded("de"),
        rounded("it"),
        rounded("nl"),
        rounded("pl"),
        own("tr", "fonts/tr.ttf", "fonts/names/tr.ttf", "Latn", false),
        own("ru", "fonts/ru.ttf", "fonts/names/ru.ttf", "Cyrl", false),
        own("uk", "fonts/uk.ttf", "fonts/names/uk.ttf", "Cyrl", false),
        own("el", "fonts/el.ttf", "fonts/names/el.ttf", "Grek", false),
        own("ar", "fonts/ar.ttf", "fonts/names/ar.ttf", "Arab", true),
        own("he", "fonts/he.ttf", "fonts/names/he.ttf", "Hebr", true),
        own("hi", "fonts/hi.ttf", "fonts/names/hi.ttf", "Deva", false),
        rounded("id"),
        own("vi", "fonts/vi.ttf", "fonts/names/vi.ttf", "Latn", false),
        own("zh-Hans", "fonts/zh-Hans.otf", "fonts/names/zh-Hans.otf", "Hani", false),
        own("zh-Hant", "fonts/zh-Hant.otf", "fonts/names/zh-Hant.otf", "Hani", false),
        own("ja", "fonts/ja.otf", "fonts/names/ja.otf", "Jpan", false),
        own("ko", "fonts/ko.otf", "fonts/names/ko.otf", "Kore", false),
        rounded("sv"),
        rounded("cs"),
        own("ro", "fonts/ro.ttf", "fonts/names/ro.ttf", "Latn", false),
    };
}

}  // namespace

const std::vector<Writing>& writings() {
    static const std::vector<Writing> all = makeWritings();
    return all;
}

const Writing& writingOf(std::string_view language) {
    // Codes must match exactly: "pt" does not find "pt-BR" and gets the English entry.
    for (const Writing& w : writings())
        if (w.language == language) return w;
    return writings().front();
}

TextFace faceOf(const DrawCommand& text, std::string_view runLanguage) {
    // A text that names no language counts as the frame's. With the frame in "en", a text marked
    // "ja" gets fonts/names/ja.otf; with the frame in "ja" it gets fonts/ja.otf.
    const bool own = text.language.empty() || text.language == runLanguage;
    const Writing& w = writingOf(own ? runLanguage : std::string_view(text.language));
    // Script and direction follow the text's entry, so a Hebrew name in an English frame still
    // runs right to left.
    return {own ? w.font : w.nameFont, w.script, w.rightToLeft};
}

TextAlign alignmentOf(const DrawCommand& text, const TextFace& face) {
    // Centred text has no starting edge to swap; for right-to-left faces Left and Right trade
    // places below.
    if (!face.rightToLeft || text.align == TextAlign::Center) return text.align;
    return text.align == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
}

}  // namespace engine
