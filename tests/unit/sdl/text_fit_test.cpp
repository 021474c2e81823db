#ifdef JM_HAVE_SDL
// Every message fits where it is drawn, in every language, with that language's real font: the
// texts of every scene file in their objects' boxes, and every text the whole game draws in a
// round, at the grown-ups' gate, on its resting note and in their corner. Besides each
// catalogue, a made-up language 40 % longer than English and full of accents stands in for the
// longest a translation may be. A text may shrink to fit (down to the layout's floor); past
// that, the test names the language, the message and the box. Where a text is broken into
// lines, it is broken where its language allows and a reader expects.
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/text_layout.h"
#include "platform/render/writing.h"
#include "platform/sdl/sdl_text_lines.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/app_session.h"
#include "tests/support/game_world.h"
#include "tests/support/po_catalogue.h"

namespace {

// A place a text is drawn: its box and em size in canvas pixels, and what to call it.
struct Box {
    std::string text, where;
    int width = 0, height = 0, pixelSize = 0;
    std::string language;  // of a text that names its own
};

void addBox(std::vector<Box>& boxes, std::set<std::string>& seen, Box b) {
    std::ostringstream key;
    key << b.text << '|' << b.width << '|' << b.height << '|' << b.pixelSize << '|' << b.language;
    if (seen.insert(key.str()).second) boxes.push_back(std::move(b));
}

// Every text component of every scene file, shown or not, in its object's box as it is placed
// on the canvas when the scene loads.
void sceneBoxes(std::vector<Box>& boxes, std::set<std::string>& seen) {
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(JM_SOURCE_CONTENT_DIR) / "scenes")) {
        const std::string scene = entry.path().stem().string();
        testing_support::GameWorld w;
        w.load(scene);
        const engine::Affine2D toScreen = w.world().camera().worldToScreenMatrix();
        w.world().forEachObject([&](engine::GameObject& o) {
            const auto* t = o.tryGet<engine::Text>();
            if (!t || t->text.empty()) return;
            const engine::Affine2D m = toScreen * o.worldMatrix();
            addBox(boxes, seen,
                   {t->text, scene + ": " + o.path(),
                    static_cast<int>(std::lround(std::fabs(o.size().x * m.scaleX()))),
                    static_cast<int>(std::lround(std::fabs(o.size().y * m.scaleY()))),
                    static_cast<int>(std::lround(t->fontSize * m.scaleY())), t->language});
        });
    }
}

std::filesystem::path tempPrefs() {
    static int counter = 0;
    return std::filesystem::temp_directory_path() /
           ("jm-fit-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".json");
}

// Every text the game draws in `language` while it is played through and a grown-up visits the
// gate, fails it, meets its resting note, then opens the corner.
void drawnBoxes(const std::string& language, std::vector<Box>& boxes, std::set<std::string>& seen) {
    auto watch = [&](testing_support::AppSession& s, const std::string& where) {
        s.watchFrames = [&boxes, &seen, where](const engine::DrawList& frame) {
            for (const engine::DrawCommand& c : frame.commands)
                if (c.kind == engine::DrawCommand::Kind::Text && !c.text.empty() && c.color.a > 0)
                    addBox(boxes, seen,
                           {c.text, where, static_cast<int>(std::lround(std::fabs(c.width))),
                            static_cast<int>(std::lround(std::fabs(c.height))),
                            static_cast<int>(std::lround(c.fontSize)), c.language});
        };
    };
    {
        const auto prefs = tempPrefs();
        testing_support::AppSession round(
            prefs, {"--lang", language, "--autoplay", "--max-seconds", "400"});
        watch(round, "a round of the game");
        for (int i = 0; i < 400 && !round.over(); ++i) round.seconds(1);
        std::filesystem::remove(prefs);
    }
    const auto prefs = tempPrefs();
    std::ofstream(prefs) << R"({"privacy": 1})";
    testing_support::AppSession s(prefs, {"--lang", language, "--scene", "MainMenu"});
    watch(s, "the grown-ups' cards");
    s.seconds(1.5);
    s.tap("rateus");
    s.answerGate(false);
    s.seconds(1.2);
    s.tap("rateus");  // resting
    s.seconds(1);
    s.tapAt({40, 700});
    s.seconds(30);
    s.tap("grownupscorner");
    s.answerGate();
    s.seconds(1);
    // And its card of languages, every name in its own font.
    if (const engine::TraceEvent* corner = s.last("corner"))
        for (const auto& row : (*corner)["rows"])
            if (row["row"] == "language")
                s.tapAt({row["at"][0].get<float>(), row["at"][1].get<float>()});
    s.seconds(1);
    std::filesystem::remove(prefs);
}

// The scene files' boxes (their texts in English), and what the game itself draws in a language.
const std::vector<Box>& sceneBoxes() {
    static const std::vector<Box> boxes = [] {
        std::vector<Box> out;
        std::set<std::string> seen;
        sceneBoxes(out, seen);
        return out;
    }();
    return boxes;
}

std::vector<Box> drawnIn(const std::string& language) {
    std::vector<Box> out;
    std::set<std::string> seen;
    drawnBoxes(language, out, seen);
    return out;
}

// English with every vowel accented and each line made 40 % wider with tildes (by `widthOf`,
// English's font): what a long translation may ask of a box.
std::string pseudo(const std::string& english,
                   const std::function<int(const std::string&)>& widthOf) {
    static const std::map<char, std::string> accents{
        {'a', "â"}, {'e', "é"}, {'i', "î"}, {'o', "ô"}, {'u', "û"}, {'y', "ÿ"}, {'A', "Â"},
        {'E', "É"}, {'I', "Î"}, {'O', "Ô"}, {'U', "Û"}, {'C', "Ç"}, {'c', "ç"}};
    std::string grown;
    std::istringstream lines(english);
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        std::string accented;
        for (char c : line) {
            const auto found = accents.find(c);
            accented += found == accents.end() ? std::string(1, c) : found->second;
        }
        const int wanted = widthOf(line) * 14 / 10;
        while (!accented.empty() && widthOf(accented) < wanted) accented += '~';
        if (!first) grown += '\n';
        first = false;
        grown += accented;
    }
    return grown;
}

bool latinLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// What is wrong with where `text` was broken into `lines`, if anything: a bracket opened on a
// line and closed on the next (a language's qualifier, "中文（繁" over "體）"), a line that
// starts with punctuation that closes what came before (。、」！ and the like), or a Latin
// word cut in two.
std::optional<std::string> badBreak(const std::string& text,
                                    const std::vector<std::string>& lines) {
    static const std::vector<std::pair<std::string, std::string>> brackets{
        {"(", ")"}, {"\xEF\xBC\x88", "\xEF\xBC\x89"}, {"\xE3\x80\x8C", "\xE3\x80\x8D"}};
    static const std::vector<std::string> closers{"\xE3\x80\x82",
                                                  "\xE3\x80\x81",
                                                  "\xE3\x80\x8D",
                                                  "\xEF\xBC\x89",
                                                  "\xEF\xBC\x81",
                                                  "\xEF\xBC\x9F",
                                                  "\xEF\xBC\x8C",
                                                  "\xEF\xBC\x9A",
                                                  ")",
                                                  "!",
                                                  "?",
                                                  ",",
                                                  "."};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        for (const auto& [open, close] : brackets) {
            const std::size_t opened = line.rfind(open);
            if (opened != std::string::npos && line.find(close, opened) == std::string::npos)
                return "a bracket opened on \"" + line + "\" closes on a later line";
        }
        if (i == 0) continue;
        for (const std::string& closer : closers)
            if (line.starts_with(closer))
                return "\"" + line + "\" starts with " + closer +
                       ", which belongs to the line before";
        const std::string& before = lines[i - 1];
        if (!before.empty() && !line.empty() && latinLetter(before.back()) &&
            latinLetter(line.front())) {
            const std::string tail = before.substr(before.find_last_of(' ') + 1);
            const std::string head = line.substr(0, line.find(' '));
            if (text.find(tail + head) != std::string::npos)
                return "the word \"" + tail + head + "\" is cut after \"" + tail + "\"";
        }
    }
    return std::nullopt;
}

class TextFit : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    void TearDown() override {
        for (auto& [key, f] : fonts_) TTF_CloseFont(f);
        TTF_Quit();
    }
    TTF_Font* font(const engine::TextFace& face, int px) {
        TTF_Font*& f = fonts_[{std::string(face.font), px}];
        if (!f) {
            const std::string file = std::string(JM_BUILD_ASSET_DIR) + "/" + std::string(face.font);
            f = TTF_OpenFont(file.c_str(), px);
            EXPECT_NE(f, nullptr) << file << ": " << TTF_GetError();
            if (!f) return nullptr;
            TTF_SetFontKerning(f, 0);
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT_SUBPIXEL);
            if (face.rightToLeft) TTF_SetFontDirection(f, TTF_DIRECTION_RTL);
        }
        return f;
    }
    // The font has a glyph for every character of the text (a missing one draws a box).
    void expectEveryGlyph(const std::string& language, const std::string& text, TTF_Font* f) {
        if (!f) return;
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            const std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            Uint32 code = n == 1 ? lead : lead & (0x3F >> (n - 1));
            for (std::size_t k = 1; k < n && i + k < text.size(); ++k)
                code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            const bool invisible = code == '\n' || code == 0x200C || code == 0x200D;
            if (!invisible && !TTF_GlyphIsProvided32(f, code))
                ADD_FAILURE() << language << ": \"" << text << "\" has U+" << std::hex << code
                              << std::dec << ", which its font lacks";
            i += n;
        }
    }
    // A line's width in English at the box's size.
    int englishWidth(const std::string& line, int px) {
        TTF_Font* f = font(engine::faceOf(engine::DrawCommand{}, "en"), px);
        return f ? engine::textLineWidth(f, line, false) : 0;
    }
    // Lays every box's text out as `language` writes it; one failure for each that overflows.
    void expectEveryTextFits(const std::string& language, const std::vector<Box>& boxes,
                             const std::function<std::optional<std::string>(const Box&)>& words) {
        int laidOut = 0;
        for (const Box& b : boxes) {
            const std::optional<std::string> text = words(b);
            if (!text) continue;
            engine::DrawCommand c;
            c.language = b.language;
            const engine::TextFace face = engine::faceOf(c, language);
            const engine::TextMeasures measures =
                engine::fontMeasures([&](int px) { return font(face, px); }, face.rightToLeft);
            const engine::FittedText fitted =
                engine::fitText(*text, b.pixelSize, b.width, b.height, measures);
            ++laidOut;
            expectEveryGlyph(language, *text, font(face, fitted.pixelSize));
            if (const auto wrong = badBreak(*text, fitted.shape.lines))
                ADD_FAILURE() << language << ": \"" << *text << "\" in " << b.where
                              << " is broken badly: " << *wrong;
            if (fitted.fits) continue;
            int widest = 0;
            for (const std::string& line : fitted.shape.lines)
                widest = std::max(widest, measures.lineWidth(line, fitted.pixelSize));
            ADD_FAILURE() << language << ": \"" << *text << "\" (\"" << b.text << "\") overflows "
                          << b.where << ", a box of " << b.width << " x " << b.height << " at "
                          << b.pixelSize << " px: even at " << fitted.pixelSize << " px it takes "
                          << widest << " x "
                          << measures.lineHeight(fitted.pixelSize) *
                                 static_cast<int>(fitted.shape.lines.size());
        }
        EXPECT_GT(laidOut, 0) << language << ": no text of it is drawn anywhere";
    }
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

// Where the dashed line a sign or a banner draws for its words runs, left and right, in the
// picture's own units, and the picture's width in them; nothing when the picture draws none.
struct DashedLine {
    float left = 0, right = 0, pictureW = 0;
};
std::optional<DashedLine> dashedLineOf(const std::string& picture) {
    std::ifstream in(std::filesystem::path(JM_SOURCE_CONTENT_DIR) / picture);
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t dash = svg.find("stroke-dasharray");
    if (dash == std::string::npos) return std::nullopt;
    const std::size_t rect = svg.rfind("<rect", dash);
    if (rect == std::string::npos || svg.find('>', rect) < dash) return std::nullopt;
    const std::string tag = svg.substr(rect, svg.find('>', rect) - rect);
    auto attribute = [](const std::string& text, const std::string& name) {
        const std::size_t at = text.find(" " + name + "=\"");
        return at == std::string::npos ? 0.0f : std::stof(text.substr(at + name.size() + 3));
    };
    // The words keep off the inside of the line's stroke.
    const float half = attribute(tag, "stroke-width") / 2;
    DashedLine d;
    d.left = attribute(tag, "x") + half;
    d.right = attribute(tag, "x") + attribute(tag, "width") - half;
    d.pictureW = attribute(svg, "width");
    return d;
}

// A text drawn on a sign or a banner with a dashed line stays inside the line with room to spare
// at its ends, so that no language's letters, shrunk to fit the box, touch the dashes. (Above and
// below, the height of a line already holds room beside its letters.)
TEST(TextOnSigns, EveryTextBoxKeepsInsideItsDashedLine) {
    // Canvas pixels between the box and the dashes: with a letter's own side bearing, enough
    // that a text filling its box keeps clear of them.
    constexpr float kRoom = 3;
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(JM_SOURCE_CONTENT_DIR) / "scenes")) {
        const std::string scene = entry.path().stem().string();
        testing_support::GameWorld w;
        w.load(scene);
        w.world().forEachObject([&](engine::GameObject& o) {
            const auto* t = o.tryGet<engine::Text>();
            if (!t || t->text.empty()) return;
            // The sign is the text's own backdrop, centred on it, or the picture of its parent.
            std::string picture;
            engine::Vec2 signSize, offset;
            if (!t->backdrop.empty()) {
                picture = t->backdrop;
                signSize = t->backdropSize.x > 0 ? t->backdropSize : o.size();
            } else if (const engine::GameObject* parent = o.parent()) {
                const auto* image = parent->tryGet<engine::Image>();
                if (!image || image->picture.empty()) return;
                picture = image->picture;
                signSize = parent->size();
                offset = {o.localPosition().x, o.localPosition().y};
            }
            const std::optional<DashedLine> line = dashedLineOf(picture);
            if (!line) return;
            ++checked;
            const float sx = signSize.x / line->pictureW;
            const float boxLeft = signSize.x / 2 + offset.x - o.size().x / 2;
            const float boxRight = signSize.x / 2 + offset.x + o.size().x / 2;
            const std::string where = scene + ": " + o.path() + " on " + picture;
            EXPECT_GE(boxLeft, line->left * sx + kRoom) << where << " (left)";
            EXPECT_LE(boxRight, line->right * sx - kRoom) << where << " (right)";
        });
    }
    EXPECT_GT(checked, 0) << "no text on a sign with a dashed line was found";
}

// Each box of the scene files and of what the game draws.
std::vector<Box> both(const std::vector<Box>& drawn) {
    std::vector<Box> all = sceneBoxes();
    all.insert(all.end(), drawn.begin(), drawn.end());
    return all;
}

TEST_F(TextFit, EveryBoxHoldsItsTextAsTheGameDrawsIt) {
    const std::vector<Box> english = both(drawnIn("en"));
    // The game draws these; a test that finds none of them has lost its way.
    std::set<std::string> found;
    for (const Box& b : english) found.insert(b.text);
    for (const char* expected : {"Put a fruit in the bowl!", "Tap the lid to open the jug!",
                                 "Grown-ups' corner", "For grown-ups", "日本語"})
        EXPECT_TRUE(found.count(expected)) << expected;
    expectEveryTextFits("en", english, [](const Box& b) { return b.text; });
}

TEST_F(TextFit, EveryBoxHoldsALanguageFortyPercentLonger) {
    expectEveryTextFits(
        "en", both(drawnIn("en")), [this](const Box& b) -> std::optional<std::string> {
            // Numbers and a language's own name stay as they are in every language.
            if (!b.language.empty() || b.text.find_first_not_of("0123456789") == std::string::npos)
                return b.text;
            return pseudo(b.text,
                          [&](const std::string& line) { return englishWidth(line, b.pixelSize); });
        });
}

// Every language the game is written in: the scene files' texts as its catalogue words them,
// and the game played in it, so that its gate asks in its own number words.
TEST_F(TextFit, EveryLanguageFitsEveryBox) {
    const auto catalogues = testing_support::sourceCatalogues();
    ASSERT_FALSE(catalogues.empty()) << "no po/*.po to lay out";
    for (const engine::Writing& w : engine::writings()) {
        const std::string language(w.language);
        if (language == "en") continue;
        SCOPED_TRACE(language);
        const auto catalogue = catalogues.find(language);
        ASSERT_NE(catalogue, catalogues.end()) << "no po/" << language << ".po";
        expectEveryTextFits(language, sceneBoxes(),
                            [&](const Box& b) -> std::optional<std::string> {
                                const auto found = catalogue->second.find(b.text);
                                if (found == catalogue->second.end()) return std::nullopt;
                                return found->second;
                            });
        expectEveryTextFits(language, drawnIn(language), [](const Box& b) { return b.text; });
    }
}

}  // namespace
#endif
