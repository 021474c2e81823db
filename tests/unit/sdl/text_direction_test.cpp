// The stretches of a line that run each way, in the order they are drawn from the left.
#ifdef JM_HAVE_SDL
#include "platform/sdl/text_direction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each stretch as its text, marked < when it runs right to left.
std::vector<std::string> drawn(const std::string& line, bool rtl) {
    // Stretches are kept in the order visualRuns returns them, so a test comparing this vector
    // checks the drawing order as well as the text. With no stretches it stays empty, which is
    // what the empty line's case expects.
    std::vector<std::string> out;
    for (const engine::DirectionRun& r : engine::visualRuns(line, rtl)) {
        // The count-and-character constructor gives one '<' for a right-to-left stretch and an
        // empty string otherwise.
        std::string run(r.rightToLeft ? 1 : 0, '<');
        // from and length count bytes of the UTF-8 line, not letters: in "שלום 12 34" the four
        // Hebrew letters take two bytes each and the space one, so "12" is from 9, length 2. The
        // bytes are copied in stored order, so a right-to-left stretch is not reversed here.
        run.append(line, r.from, r.length);
        out.push_back(run);
    }
    return out;
}

// Each expectation follows from the bidirectional algorithm's rules, named in the case; the
// browsers draw the same lines in this order.
TEST(TextDirection, LinesRunAsTheBidirectionalAlgorithmOrdersThem) {
    struct Case {
        const char* name;
        std::string line;
        // The paragraph's direction is given, not worked out from the text: the line starting with
        // "Juice Maker" is still run as right to left.
        bool rtl;
        // Listed from the left edge of the screen, so in a right-to-left line the stretch stored
        // first comes last: "עמוד 3-4" gives "3-4", then "<עמוד ".
        std::vector<std::string> runs;
    };
    // Put back in stored order without their marks, a case's stretches hold every byte of its
    // line, invisible direction marks and isolates included. The broken byte's literal is split in
    // two because a hex escape would otherwise take the following "ab" as more hex digits.
    const std::vector<Case> cases = {
        {"a left-to-right line is one stretch",
         "Put a fruit in the bowl! 10",
         false,
         {"Put a fruit in the bowl! 10"}},
        {"an arabic line is one stretch", "ضع فاكهة!", true, {"<ضع فاكهة!"}},
        {"a japanese line has no right-to-left stretch", "日本語 10", false, {"日本語 10"}},
        {"a time keeps its colon between its digits (W4)",
         "הפגישה ב-10:30 היום",
         true,
         {"< היום", "10:30", "<הפגישה ב-"}},
        {"after arabic letters the digits are arabic numbers, and a colon joins them too (W2, W4)",
         "الساعة 10:30 الآن",
         true,
         {"< الآن", "10:30", "<الساعة "}},
        {"a decimal comma joins digits (W4)",
         "السعر 1,5 دينار",
         true,
         {"< دينار", "1,5", "<السعر "}},
        {"a minus before a number in a right-to-left line runs with the line (W6, N1)",
         "-5 מעלות",
         true,
         {"< מעלות", "5", "<-"}},
        {"an isolate keeps a translator's minus with its number (X5a, W7)",
         "\u2066-5\u2069 מעלות",
         true,
         {"<\u2069 מעלות", "-5", "<\u2066"}},
        {"a hyphen between european digits joins them (W4)", "עמוד 3-4", true, {"3-4", "<עמוד "}},
        {"between arabic numbers a hyphen does not (W2, W6)",
         "الصفحة 3-4",
         true,
         {"4", "<-", "3", "<الصفحة "}},
        {"a percent sign joins european digits (W5)", "הנחה של 50%", true, {"50%", "<הנחה של "}},
        {"but not arabic numbers (W2, W5)", "خصم 50%", true, {"<%", "50", "<خصم "}},
        {"a space between two numbers runs with the line (N1)",
         "שלום 12 34",
         true,
         {"34", "< ", "12", "<שלום "}},
        {"a latin name in an arabic line, its exclamation mark with the line (N1, N2)",
         "مرحبًا بكم في Juice Maker!",
         true,
         {"<!", "Juice Maker", "<مرحبًا بكم في "}},
        {"a right-to-left line may start with a latin word, and still starts at the right",
         "Juice Maker היא משחק",
         true,
         {"< היא משחק", "Juice Maker"}},
        {"brackets round a latin word after arabic go with the arabic (N0)",
         "اضغط (OK) الآن",
         true,
         {"<) الآن", "OK", "<اضغط ("}},
        {"brackets after a latin word go with it, both of them (N0)",
         "שחקו Juice Maker (beta) עכשיו",
         true,
         {"< עכשיו", "Juice Maker (beta)", "<שחקו "}},
        {"brackets round a number take the line's direction (N0)",
         "(10)",
         true,
         {"<)", "10", "<("}},
        {"a left-to-right mark keeps the exclamation mark with the latin word",
         "שלום world!\u200E",
         true,
         {"world!\u200E", "<שלום "}},
        {"a first-strong isolate runs its own way, its punctuation in it (X5c)",
         "\u2068Juice Maker!\u2069 מוכן",
         true,
         {"<\u2069 מוכן", "Juice Maker!", "<\u2068"}},
        {"a hebrew word in an english line", "say שלום now", false, {"say ", "<שלום", " now"}},
        {"a number after an arabic word in an english line runs before it (W2, N1)",
         "Arabic: العربية 10",
         false,
         {"Arabic: ", "10", "<العربية "}},
        {"a broken byte stands alone and loses nothing after it",
         "ש\xE0"
         "ab",
         true,
         {"ab", "<ש\xE0"}},
        {"an empty line has no stretch", "", true, {}},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure below, and lasts for one pass of the loop.
        SCOPED_TRACE(c.name);
        // Comparing whole vectors also catches a stretch wrongly split or merged. EXPECT rather
        // than ASSERT lets the remaining cases run after a failure.
        EXPECT_EQ(drawn(c.line, c.rtl), c.runs);
    }
}

}  // namespace
#endif
