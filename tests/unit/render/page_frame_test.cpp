// The frame the page's script carries out: records where the shared rules place each command,
// rasters made once and dropped when done, texts broken into lines here, and a frame with no
// change that asks the page for nothing.
#include "platform/render/page_frame.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/render/sparkle.h"

namespace {

using engine::DrawCommand;
using engine::DrawList;
using engine::PageFrame;
namespace page = engine::page;

// A font whose every character is half an em wide.
class FixedFont : public engine::TextMeasure {
  public:
    int lineWidth(const std::string& line, int px, const engine::TextFace& face) override {
        ++measured;
        fonts.insert(std::string(face.font));
        return static_cast<int>(line.size()) * px / 2;
    }
    int lineShift(const std::string&, int, const engine::TextFace&) override { return 1; }
    int ascent(int px, const engine::TextFace&) override { return px; }
    int lineHeight(int px, const engine::TextFace&) override { return px + px / 4; }
    int measured = 0;
    std::set<std::string> fonts;
};

float field(const PageFrame& f, std::size_t command, page::Field which) {
    return f.records()[command * page::kRecordFields + static_cast<std::size_t>(which)];
}

float header(const PageFrame& f, page::HeaderField which) {
    return f.header()[static_cast<std::size_t>(which)];
}

// The operations of one plan, by opcode, with the numbers after each.
std::multimap<page::Op, std::vector<int>> opsOf(const PageFrame& f) {
    std::multimap<page::Op, std::vector<int>> out;
    const auto& ops = f.ops();
    for (std::size_t i = 0; i < ops.size();) {
        const auto op = static_cast<page::Op>(ops[i]);
        std::size_t n = 1;
        if (op == page::Op::MakePicture || op == page::Op::MakeAhead) n = 4;
        if (op == page::Op::ReadLater) n = 0;
        if (op == page::Op::MakeText || op == page::Op::MakeTextAhead)
            n = 7 + 3 * static_cast<std::size_t>(ops[i + 5]);
        out.emplace(op, std::vector<int>(ops.begin() + static_cast<long>(i) + 1,
                                         ops.begin() + static_cast<long>(i + 1 + n)));
        i += 1 + n;
    }
    return out;
}

DrawList scene() {
    DrawList frame;
    DrawCommand bowl;
    bowl.picture = "pictures/bowl.svg";
    bowl.centerX = 200, bowl.centerY = 100, bowl.width = 101, bowl.height = -60;
    DrawCommand label;
    label.kind = DrawCommand::Kind::Text;
    label.text = "pick a fruit";
    label.centerX = 667, label.centerY = 600, label.width = 100, label.fontSize = 20;
    frame.commands = {bowl, label};
    return frame;
}

TEST(PageFrame, CommandsArePlacedByTheSharedRulesAndTheirRastersMadeOnce) {
    FixedFont font;
    PageFrame plan(font);
    // Twice the reference size: the canvas fills it, scale 2.
    plan.plan(scene(), 2668, 1500);
    EXPECT_EQ(header(plan, page::HeaderField::full), 1);
    EXPECT_EQ(header(plan, page::HeaderField::scale), 2);
    EXPECT_EQ(field(plan, 0, page::Field::kind), static_cast<float>(page::Kind::Picture));
    // 101 x 60 canvas pixels at scale 2, centred on (400, 200), corners on whole pixels.
    EXPECT_EQ(field(plan, 0, page::Field::x), 299);
    EXPECT_EQ(field(plan, 0, page::Field::y), 140);
    EXPECT_EQ(field(plan, 0, page::Field::width), 202);
    EXPECT_EQ(field(plan, 0, page::Field::height), 120);
    EXPECT_EQ(field(plan, 0, page::Field::mirrorY), 1) << "a negative height mirrors";

    auto ops = opsOf(plan);
    ASSERT_EQ(ops.count(page::Op::MakePicture), 1u);
    const std::vector<int> make = ops.find(page::Op::MakePicture)->second;
    EXPECT_EQ(make[0], field(plan, 0, page::Field::raster));
    EXPECT_EQ(make[2], 202);
    EXPECT_EQ(make[3], 120);
    bool named = false;
    for (const auto& [id, text] : plan.freshStrings())
        named = named || (id == make[1] && text == "pictures/bowl.svg");
    EXPECT_TRUE(named) << "the picture's path travels as a string once";

    // "pick a fruit" at 40 px is 240 px wide, over its 200 px box: broken at the spaces the
    // shared rule picks, each line centred in the box and one line height apart.
    ASSERT_EQ(ops.count(page::Op::MakeText), 1u);
    const std::vector<int> text = ops.find(page::Op::MakeText)->second;
    EXPECT_EQ(text[1], 200);  // the box
    EXPECT_EQ(text[2], 2 * 50);
    ASSERT_EQ(text[4], 2);
    EXPECT_EQ(text[6], 0) << "left to right";
    EXPECT_EQ(text[7 + 1], (200 - 120) / 2 + 1) << "\"pick a\" centred, past the ink shift";
    EXPECT_EQ(text[7 + 2], 40);
    EXPECT_EQ(text[10 + 2], 90);

    const int measured = font.measured;
    plan.plan(scene(), 2668, 1500);
    EXPECT_EQ(header(plan, page::HeaderField::full), 0);
    EXPECT_EQ(header(plan, page::HeaderField::regions), 0) << "nothing changed, nothing drawn";
    EXPECT_TRUE(plan.ops().empty());
    EXPECT_TRUE(plan.freshStrings().empty());
    EXPECT_EQ(font.measured, measured) << "a text is laid out once";
}

TEST(PageFrame, AMovedCommandRedrawsItsRegionAndANewOutputSizeRedrawsAll) {
    FixedFont font;
    PageFrame plan(font);
    DrawList frame = scene();
    plan.plan(frame, 1334, 750);
    frame.commands[0].centerX += 10;
    plan.plan(frame, 1334, 750);
    EXPECT_EQ(header(plan, page::HeaderField::full), 0);
    ASSERT_EQ(header(plan, page::HeaderField::regions), 1);
    const std::size_t at = page::kHeaderFields;
    // The bowl's old and new places, a pixel to spare each side, and not the text far below.
    EXPECT_EQ(plan.header()[at + 0], 150 - 1);
    EXPECT_EQ(plan.header()[at + 2], 101 + 10 + 2);
    EXPECT_LT(plan.header()[at + 1] + plan.header()[at + 3], 500);

    const int oldRaster = static_cast<int>(field(plan, 0, page::Field::raster));
    plan.plan(frame, 844 * 3, 390 * 3);
    EXPECT_EQ(header(plan, page::HeaderField::full), 1);
    const auto ops = opsOf(plan);
    EXPECT_EQ(ops.count(page::Op::MakePicture), 1u) << "rasters are made for the new size";
    bool droppedOld = false;
    for (auto [it, end] = ops.equal_range(page::Op::DropPicture); it != end; ++it)
        droppedOld = droppedOld || it->second[0] == oldRaster;
    EXPECT_TRUE(droppedOld);
}

TEST(PageFrame, AFrameThePageDidNotShowIsFollowedByAWholeOne) {
    FixedFont font;
    PageFrame plan(font);
    plan.plan(scene(), 1334, 750);
    plan.notShown();
    plan.plan(scene(), 1334, 750);
    EXPECT_EQ(header(plan, page::HeaderField::full), 1);
}

// A coming scene's text is laid out ahead exactly as the frame that shows it would lay it out,
// and that frame makes nothing more.
TEST(PageFrame, ATextExpectedAheadIsTheOneTheSceneThenShows) {
    FixedFont font;
    PageFrame onTheSpot(font), ahead(font);
    onTheSpot.plan(scene(), 2668, 1500);
    const auto made = opsOf(onTheSpot);
    ASSERT_EQ(made.count(page::Op::MakeText), 1u);

    DrawList before;  // a frame of the scene before, without the text
    ahead.plan(before, 2668, 1500);
    ahead.expectTexts({scene().commands[1]});
    ahead.plan(before, 2668, 1500);
    const auto early = opsOf(ahead);
    ASSERT_EQ(early.count(page::Op::MakeTextAhead), 1u);
    EXPECT_EQ(early.count(page::Op::MakeText), 0u);
    const std::vector<int> laidOut = early.find(page::Op::MakeTextAhead)->second;
    const std::vector<int> asShown = made.find(page::Op::MakeText)->second;
    // The same box, size and line offsets; the line strings have ids of each plan's own.
    ASSERT_EQ(laidOut.size(), asShown.size());
    for (std::size_t i = 1; i < laidOut.size(); ++i)
        if (i < 5 || i == 6 || (i > 7 && (i - 7) % 3 != 0)) {
            EXPECT_EQ(laidOut[i], asShown[i]) << "at " << i;
        }

    ahead.plan(scene(), 2668, 1500);
    const auto shown = opsOf(ahead);
    EXPECT_EQ(shown.count(page::Op::MakeText) + shown.count(page::Op::MakeTextAhead), 0u);
    EXPECT_EQ(field(ahead, 1, page::Field::raster), laidOut[0]) << "drawn from the one made ahead";
}

// Pictures to read ahead go to the page with the next plan, by name, and only with that one;
// nothing is made of them, and those for real pauses come in the order given. Once a new scene
// shows, the page hears that what is left of them can wait, once.
TEST(PageFrame, PicturesToReadAheadGoOnceByName) {
    FixedFont font;
    PageFrame plan(font);
    plan.plan(scene(), 1334, 750);
    plan.readInPauses({"pictures/sun.svg", "pictures/apple.svg"});
    plan.readAhead({"pictures/board.svg", "pictures/knife.svg"});
    plan.plan(scene(), 1334, 750);
    const auto ops = opsOf(plan);
    EXPECT_EQ(ops.count(page::Op::MakePicture) + ops.count(page::Op::MakeAhead), 0u);
    std::map<int, std::string> named;
    for (const auto& [id, text] : plan.freshStrings()) named[id] = text;
    const auto namesOf = [&](page::Op op) {
        std::vector<std::string> read;
        for (auto [it, end] = ops.equal_range(op); it != end; ++it)
            read.push_back(named[it->second.at(0)]);
        return read;
    };
    EXPECT_EQ(namesOf(page::Op::ReadPicture),
              (std::vector<std::string>{"pictures/board.svg", "pictures/knife.svg"}));
    EXPECT_EQ(namesOf(page::Op::ReadInPause),
              (std::vector<std::string>{"pictures/sun.svg", "pictures/apple.svg"}));
    plan.plan(scene(), 1334, 750);
    EXPECT_EQ(opsOf(plan).count(page::Op::ReadPicture), 0u);
    EXPECT_EQ(opsOf(plan).count(page::Op::ReadInPause), 0u);
    EXPECT_EQ(opsOf(plan).count(page::Op::ReadLater), 0u);

    plan.sceneChanged();
    plan.plan(scene(), 1334, 750);
    EXPECT_EQ(opsOf(plan).count(page::Op::ReadLater), 1u);
    plan.sceneChanged();
    plan.plan(scene(), 1334, 750);
    EXPECT_EQ(opsOf(plan).count(page::Op::ReadLater), 0u) << "nothing read ahead since";
}

TEST(PageFrame, TheSafeAreaMovesTheCanvasAndANewOneRedrawsAll) {
    FixedFont font;
    PageFrame plan(font);
    plan.plan(scene(), 2340, 1170);
    const float bowlX = field(plan, 0, page::Field::x);
    const engine::Insets notch{0, 177, 63, 177};
    plan.plan(scene(), 2340, 1170, notch);
    EXPECT_EQ(header(plan, page::HeaderField::full), 1) << "the bars under the notch change too";
    EXPECT_GE(header(plan, page::HeaderField::canvasX), 177);
    EXPECT_LE(
        header(plan, page::HeaderField::canvasX) + header(plan, page::HeaderField::canvasWidth),
        2340 - 177);
    EXPECT_LE(
        header(plan, page::HeaderField::canvasY) + header(plan, page::HeaderField::canvasHeight),
        1170 - 63);
    EXPECT_EQ(header(plan, page::HeaderField::offsetX), header(plan, page::HeaderField::canvasX));
    EXPECT_NE(field(plan, 0, page::Field::x), bowlX) << "commands are placed in the inset fit";
    plan.plan(scene(), 2340, 1170, notch);
    EXPECT_EQ(header(plan, page::HeaderField::regions), 0) << "the same safe area: nothing to draw";
}

// A text is measured and made in its language's font and direction: the frame's language for
// its own texts, a language's small font of its own name for a text naming it, and the start of
// a right-to-left line at the right of its box.
TEST(PageFrame, ATextIsMadeInItsLanguagesFontAndDirection) {
    struct Case {
        const char* name;
        std::string frameLanguage, textLanguage;
        engine::TextAlign align;
        std::string font;
        int rightToLeft;
        int firstLineX;  // "pick a" is 120 px wide in its 200 px box, ink shift 1
    };
    const std::vector<Case> cases = {
        {"english", "en", "", engine::TextAlign::Left, "fonts/ComicNeueUnkerned-Bold.otf", 0, 1},
        {"arabic starts at the right", "ar", "", engine::TextAlign::Left, "fonts/ar.ttf", 1,
         80 + 1},
        {"arabic ends at the left", "ar", "", engine::TextAlign::Right, "fonts/ar.ttf", 1, 1},
        {"a name in itself", "de", "ja", engine::TextAlign::Left, "fonts/names/ja.otf", 0, 1},
        {"a text in the frame's own language", "ja", "ja", engine::TextAlign::Left, "fonts/ja.otf",
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedFont font;
        PageFrame plan(font);
        DrawList frame = scene();
        frame.language = c.frameLanguage;
        frame.commands[1].language = c.textLanguage;
        frame.commands[1].align = c.align;
        plan.plan(frame, 2668, 1500);
        const auto ops = opsOf(plan);
        ASSERT_EQ(ops.count(page::Op::MakeText), 1u);
        const std::vector<int> text = ops.find(page::Op::MakeText)->second;
        std::string fontString;
        for (const auto& [id, s] : plan.freshStrings())
            if (id == text[5]) fontString = s;
        EXPECT_EQ(fontString, c.font);
        EXPECT_EQ(font.fonts, std::set<std::string>{c.font}) << "measured in its own font";
        EXPECT_EQ(text[6], c.rightToLeft);
        EXPECT_EQ(text[7 + 1], c.firstLineX);
    }
}

}  // namespace

TEST(PageFrame, APictureThePageCannotReadIsPlannedAsMissingAndAParticleAsTheSparkle) {
    FixedFont font;
    PageFrame plan(font);
    DrawList frame = scene();
    DrawCommand spark;
    spark.kind = DrawCommand::Kind::Particle;
    spark.picture = "pictures/star.svg";
    spark.centerX = 600, spark.centerY = 300, spark.width = spark.height = 20;
    spark.color = {1, 0.8f, 0.2f, 1};
    frame.commands.push_back(spark);
    plan.plan(frame, 1334, 750);
    EXPECT_EQ(field(plan, 2, page::Field::kind), static_cast<float>(page::Kind::Picture));
    EXPECT_EQ(field(plan, 0, page::Field::tinted), 0) << "white draws the raster as it is";
    EXPECT_EQ(field(plan, 2, page::Field::tinted), 1);
    const int bowl = static_cast<int>(field(plan, 0, page::Field::raster));
    const int star = static_cast<int>(field(plan, 2, page::Field::raster));

    plan.rasterMissing(bowl);
    plan.rasterMissing(star);
    plan.notShown();
    plan.plan(frame, 1334, 750);
    EXPECT_EQ(field(plan, 0, page::Field::kind), static_cast<float>(page::Kind::Nothing));
    EXPECT_EQ(field(plan, 2, page::Field::kind), static_cast<float>(page::Kind::Sparkle));
    EXPECT_EQ(field(plan, 2, page::Field::sourceWidth), engine::kSparkleSide);
    EXPECT_EQ(field(plan, 2, page::Field::width), 20) << "drawn at the particle's size";
    EXPECT_EQ(field(plan, 2, page::Field::tinted), 1) << "the sparkle takes its colour";
    EXPECT_EQ(opsOf(plan).count(page::Op::MakePicture), 0u) << "nothing more is made of them";

    // A raster the page never had changes nothing.
    plan.rasterMissing(9999);
    plan.plan(frame, 1334, 750);
    EXPECT_EQ(field(plan, 1, page::Field::kind), static_cast<float>(page::Kind::Text));
    EXPECT_EQ(header(plan, page::HeaderField::regions), 0);
}

TEST(PageFrame, TheLayoutCarriesTheSparklesPixels) {
    const std::string json = page::layoutJson();
    const std::string side = "\"sparkle\":{\"side\":" + std::to_string(engine::kSparkleSide);
    ASSERT_NE(json.find(side), std::string::npos);
    const std::vector<std::uint8_t>& alpha = engine::sparkleAlpha();
    ASSERT_EQ(alpha.size(), static_cast<std::size_t>(engine::kSparkleSide * engine::kSparkleSide));
    // Opaque at the heart, clear in the corners, and every byte in the layout in order.
    const int mid = engine::kSparkleSide / 2;
    EXPECT_EQ(alpha[static_cast<std::size_t>(mid * engine::kSparkleSide + mid)], 255);
    EXPECT_EQ(alpha[0], 0);
    std::string bytes;
    for (std::uint8_t a : alpha) bytes += (bytes.empty() ? "" : ",") + std::to_string(a);
    EXPECT_NE(json.find("\"alpha\":[" + bytes + "]"), std::string::npos);
}
