#include "app/web/page_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options/options.h"

namespace app {
namespace {

using Args = std::vector<std::string>;

struct QueryCase {
    const char* query;
    Args args;
};

class PageAddress : public ::testing::TestWithParam<QueryCase> {};

TEST_P(PageAddress, BecomesTheCommandLine) {
    const PageOptions page = pageOptions(GetParam().query);
    EXPECT_EQ(page.error, "");
    EXPECT_EQ(page.args, GetParam().args);
    // The command line's own parser must take whatever the page hands it.
    EXPECT_EQ(parseOptions(page.args).error, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageAddress,
    ::testing::Values(
        QueryCase{"", {}}, QueryCase{"?", {}},
        QueryCase{"?autoplay&rounds=2", {"--autoplay", "--rounds", "2"}},
        QueryCase{"?scene=Topping&set=selecteditem=cherry",
                  {"--scene", "Topping", "--set", "selecteditem=cherry"}},
        // Repeated options stay repeated and in order; empty items (a stray "&") are nothing.
        QueryCase{"?set=glass=3&&set=fruit=kiwi&", {"--set", "glass=3", "--set", "fruit=kiwi"}},
        // Escapes as browsers write them: %3D is '=', '+' is a space.
        QueryCase{"?set=selecteditem%3Dcherry&fruit=%73tawberry",
                  {"--set", "selecteditem=cherry", "--fruit", "stawberry"}},
        QueryCase{"?monkey=3&max-seconds=20&mute&offline",
                  {"--monkey", "3", "--max-seconds", "20", "--mute", "--offline"}},
        QueryCase{"?trace&verbose&online", {"--trace", "-", "--verbose", "--online"}},
        QueryCase{"?no-hand&autoplay", {"--no-hand", "--autoplay"}},
        QueryCase{"?autoplay&fruit=banana&blender=2&glass=4&topping=cream2&straw=5&random=7",
                  {"--autoplay", "--fruit", "banana", "--blender", "2", "--glass", "4", "--topping",
                   "cream2", "--straw", "5", "--random", "7"}}));

TEST(PageAddress, SpeedAndFramesAreThePagesOwnAndNeverReachTheGame) {
    const PageOptions page = pageOptions("?speed=8&autoplay&frames=120&trace");
    EXPECT_EQ(page.error, "");
    EXPECT_EQ(page.speed, 8);
    EXPECT_EQ(page.frames, 120);
    EXPECT_TRUE(page.consoleTrace);
    EXPECT_EQ(page.args, (Args{"--autoplay", "--trace", "-"}));

    const PageOptions plain = pageOptions("?autoplay");
    EXPECT_EQ(plain.speed, 0);
    EXPECT_EQ(plain.frames, 0);
    EXPECT_FALSE(plain.consoleTrace);
}

TEST(PageAddress, RefusesWhatThePageCannotDoAndSaysWhichOption) {
    struct Bad {
        const char* query;
        const char* named;
    };
    // Files, windows and screenshots have no meaning in a page; values must be present, flags
    // must not carry one, and the page's own numbers must be whole and positive.
    for (const Bad& bad :
         {Bad{"?headless", "\"headless\""}, Bad{"?script=a.txt", "\"script\""},
          Bad{"?screenshot-dir=x", "\"screenshot-dir\""}, Bad{"?rounds", "\"rounds\""},
          Bad{"?mute=1", "\"mute\""}, Bad{"?trace=x", "\"trace\""}, Bad{"?speed=0", "\"speed\""},
          Bad{"?speed=fast", "\"speed\""}, Bad{"?frames=-3", "\"frames\""},
          Bad{"?frames=10x", "\"frames\""}, Bad{"?autoplay&zoom=2", "\"zoom\""}}) {
        const PageOptions page = pageOptions(bad.query);
        EXPECT_NE(page.error.find(bad.named), std::string::npos)
            << bad.query << " -> \"" << page.error << "\"";
    }
}

TEST(PageAddress, ValuesTheGameRefusesAreLeftToItsParser) {
    // The page passes them on; the game's parser names the fault as on the command line.
    const PageOptions page = pageOptions("?blender=9");
    EXPECT_EQ(page.error, "");
    EXPECT_NE(parseOptions(page.args).error, "");
}

TEST(PageAddress, DecodesOnlyWellFormedEscapes) {
    EXPECT_EQ(decodeQueryPart("a%20b+c"), "a b c");
    EXPECT_EQ(decodeQueryPart("100%"), "100%");
    EXPECT_EQ(decodeQueryPart("%zz%4"), "%zz%4");
    EXPECT_EQ(decodeQueryPart("%C3%A9"), "\xC3\xA9");
}

}  // namespace
}  // namespace app
