// The stretches of a line that run each way, in the order they are drawn from the left.
#include "platform/render/text_direction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each stretch as its text, marked < when it runs right to left.
std::vector<std::string> drawn(const std::string& line, bool rtl) {
    std::vector<std::string> out;
    for (const engine::DirectionRun& r : engine::visualRuns(line, rtl)) {
        std::string run(r.rightToLeft ? 1 : 0, '<');
        run.append(line, r.from, r.length);
        out.push_back(run);
    }
    return out;
}

TEST(TextDirection, NumbersAndLatinWordsInARightToLeftLineRunLeftToRight) {
    struct Case {
        const char* name;
        std::string line;
        bool rtl;
        std::vector<std::string> runs;
    };
    const std::vector<Case> cases = {
        {"a left-to-right line is one stretch",
         "Put a fruit in the bowl! 10",
         false,
         {"Put a fruit in the bowl! 10"}},
        {"an arabic line is one stretch", "ضع فاكهة!", true, {"<ضع فاكهة!"}},
        {"a number in arabic keeps its order", "انتظر 10 ثوان", true, {"< ثوان", "10", "<انتظر "}},
        {"spaces between a number and a word go with the line",
         "שלום 12 34",
         true,
         {"12 34", "<שלום "}},
        {"a latin word in brackets", "اضغط (OK) الآن", true, {"<) الآن", "OK", "<اضغط ("}},
        {"a japanese line has no right-to-left stretch", "日本語 10", false, {"日本語 10"}},
        {"a hebrew word in an english line", "say שלום now", false, {"say ", "<שלום", " now"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drawn(c.line, c.rtl), c.runs);
    }
}

}  // namespace
