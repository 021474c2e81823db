#ifdef JM_HAVE_SDL
// Every message fits where it is drawn, in every language, with that language's real font: the
// texts of every scene file in their objects' boxes, and every text the whole game draws in a
// round, at the grown-ups' gate, on its resting note and in their corner. Besides each
// catalogue, a made-up language 40 % longer than English and full of accents stands in for the
// longest a translation may be. A text may shrink to fit (down to the layout's floor); past
// that, the test names the language, the message and the box.
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/sdl_text_lines.h"
#include "platform/render/text_layout.h"
#include "platform/render/writing.h"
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

// Every text the game draws while it is played through and a grown-up visits the gate, fails
// it, meets its resting note, then opens the corner.
void drawnBoxes(std::vector<Box>& boxes, std::set<std::string>& seen) {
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
        testing_support::AppSession round(prefs, {"--autoplay", "--max-seconds", "400"});
        watch(round, "a round of the game");
        for (int i = 0; i < 400 && !round.over(); ++i) round.seconds(1);
        std::filesystem::remove(prefs);
    }
    const auto prefs = tempPrefs();
    std::ofstream(prefs) << R"({"privacy": 1})";
    testing_support::AppSession s(prefs, {"--scene", "MainMenu"});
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
    std::filesystem::remove(prefs);
}

const std::vector<Box>& everyBox() {
    static const std::vector<Box> boxes = [] {
        std::vector<Box> out;
        std::set<std::string> seen;
        sceneBoxes(out, seen);
        drawnBoxes(out, seen);
        return out;
    }();
    return boxes;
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

// A translation for the text of a box: the catalogue's entry for it, or for the message it was
// made from ("{seconds}" standing for the number in it), the numbers kept as drawn.
std::optional<std::string> translate(const testing_support::Catalogue& catalogue,
                                     const std::string& text) {
    if (auto exact = catalogue.find(text); exact != catalogue.end()) return exact->second;
    static const std::regex placeholder(R"(\{[a-z_]+\})");
    for (const auto& [id, translation] : catalogue) {
        if (id.find('{') == std::string::npos) continue;
        std::string pattern;
        std::sregex_token_iterator parts(id.begin(), id.end(), placeholder, {-1, 0});
        std::vector<std::string> names;
        for (; parts != std::sregex_token_iterator(); ++parts) {
            const std::string part = *parts;
            if (std::regex_match(part, placeholder)) {
                pattern += "(.+)";
                names.push_back(part);
            } else {
                pattern += std::regex_replace(part, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
            }
        }
        std::smatch m;
        if (!std::regex_match(text, m, std::regex(pattern))) continue;
        std::string out = translation;
        for (std::size_t i = 0; i < names.size(); ++i)
            for (std::size_t at; (at = out.find(names[i])) != std::string::npos;)
                out.replace(at, names[i].size(), m[i + 1].str());
        return out;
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
    // A line's width in English at the box's size.
    int englishWidth(const std::string& line, int px) {
        TTF_Font* f = font(engine::faceOf(engine::DrawCommand{}, "en"), px);
        return f ? engine::textLineWidth(f, line, false) : 0;
    }
    // Lays every box's text out as `language` writes it; one failure for each that overflows.
    void expectEveryTextFits(const std::string& language,
                             const std::function<std::optional<std::string>(const Box&)>& words) {
        int laidOut = 0;
        for (const Box& b : everyBox()) {
            const std::optional<std::string> text = words(b);
            if (!text) continue;
            engine::DrawCommand c;
            c.language = b.language;
            const engine::TextFace face = engine::faceOf(c, language);
            const engine::TextMeasures measures{
                [&](const std::string& line, int px) {
                    TTF_Font* f = font(face, px);
                    return f && !line.empty() ? engine::textLineWidth(f, line, face.rightToLeft)
                                              : 0;
                },
                [&](int px) {
                    TTF_Font* f = font(face, px);
                    return f ? TTF_FontLineSkip(f) : 0;
                }};
            const engine::FittedText fitted =
                engine::fitText(*text, b.pixelSize, b.width, b.height, measures);
            ++laidOut;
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

TEST_F(TextFit, EveryBoxHoldsItsTextAsTheGameDrawsIt) {
    // The game draws these; a test that finds none of them has lost its way.
    std::set<std::string> found;
    for (const Box& b : everyBox()) found.insert(b.text);
    for (const char* expected : {"Put a fruit in the bowl!", "Tap the lid to open the jug!",
                                 "Grown-ups' corner", "For grown-ups"})
        EXPECT_TRUE(found.count(expected)) << expected;
    expectEveryTextFits("en", [](const Box& b) { return b.text; });
}

TEST_F(TextFit, EveryBoxHoldsALanguageFortyPercentLonger) {
    expectEveryTextFits("en", [this](const Box& b) -> std::optional<std::string> {
        // Numbers and a language's own name stay as they are in every language.
        if (!b.language.empty() || b.text.find_first_not_of("0123456789") == std::string::npos)
            return b.text;
        return pseudo(b.text,
                      [&](const std::string& line) { return englishWidth(line, b.pixelSize); });
    });
}

TEST_F(TextFit, EveryCatalogueFitsEveryBox) {
    const auto catalogues = testing_support::sourceCatalogues();
    if (catalogues.empty()) GTEST_SKIP() << "no po/*.po to lay out";
    for (const auto& [language, catalogue] : catalogues) {
        SCOPED_TRACE(language);
        expectEveryTextFits(language, [&catalogue](const Box& b) -> std::optional<std::string> {
            if (!b.language.empty()) return b.text;
            return translate(catalogue, b.text);
        });
    }
}

}  // namespace
#endif
