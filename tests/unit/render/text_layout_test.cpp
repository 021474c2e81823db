// Where lines break in every script the game writes: at spaces for Latin, Cyrillic, Greek,
// Arabic, Hebrew, Devanagari and Korean, between the characters of Chinese and Japanese, and
// never leaving punctuation where a reader does not expect it.
#include "platform/render/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Ten pixels a character, whatever its script, so a case's box reads as a count of characters.
int tenPerCharacter(const std::string& line) {
    int characters = 0;
    for (unsigned char c : line)
        if ((c & 0xC0) != 0x80) ++characters;
    return characters * 10;
}

TEST(TextLayout, BreaksWhereEachLanguageBreaks) {
    struct Case {
        const char* name;
        std::string text;
        int wrap;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"latin at spaces", "Put a fruit in the bowl!", 125, {"Put a fruit", "in the bowl!"}},
        {"japanese between characters",
         "りんごをボウルにいれてね",
         55,
         {"りんごをボ", "ウルにいれ", "てね"}},
        {"no line starts with a full stop", "あいうえ。かき", 45, {"あいう", "え。かき"}},
        {"no line starts with a closing bracket or ends with an opening one",
         "あい「うえ」",
         35,
         {"あい", "「う", "え」"}},
        {"no line starts with an ASCII mark after Han", "果汁好喝!真", 45, {"果汁好", "喝!真"}},
        {"chinese comma stays with its clause",
         "把水果放进碗里，然后切",
         75,
         {"把水果放进碗", "里，然后切"}},
        {"a last clause that fits a line of its own starts one",
         "點一下蓋子，打開它吧！",
         85,
         {"點一下蓋子，", "打開它吧！"}},
        {"a last clause too long for a line is broken as it comes",
         "点一下，打开盖子然后倒",
         65,
         {"点一下，打开", "盖子然后倒"}},
        {"korean at its spaces only", "과일을 그릇에 넣어요", 65, {"과일을", "그릇에", "넣어요"}},
        {"a mark after a space stays on its line",
         "Bravo les amis !",
         160,
         {"Bravo les", "amis !"}},
        {"no line starts with a space", "ab   cd", 35, {"ab", "cd"}},
        {"latin word inside japanese is not cut", "ボタンOKを", 45, {"ボタン", "OKを"}},
        {"arabic at spaces", "ضع فاكهة في الوعاء", 95, {"ضع فاكهة", "في الوعاء"}},
        {"a word with nowhere to break is cut at the box",
         "Saftpresse",
         45,
         {"Saft", "pres", "se"}},
        {"line breaks always break", "ja\nnein", 0, {"ja", "nein"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::breakTextLines(c.text, c.wrap, tenPerCharacter), c.lines);
    }
}

// A text with no place to break is one line wider than its box rather than a cut word; one
// that can break between its characters is wrapped, spaces or not.
TEST(TextLayout, OnlyTextsThatCanBreakAreWrapped) {
    const engine::TextShape word = engine::shapeText("Saftpresse", 45, tenPerCharacter);
    EXPECT_TRUE(word.oneLine);
    EXPECT_EQ(word.width, 100);
    const engine::TextShape japanese = engine::shapeText("りんごをいれてね", 45, tenPerCharacter);
    EXPECT_FALSE(japanese.oneLine);
    EXPECT_EQ(japanese.lines, (Lines{"りんごを", "いれてね"}));
    EXPECT_EQ(japanese.width, 45);
}

}  // namespace
