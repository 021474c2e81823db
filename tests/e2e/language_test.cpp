// The language a person's machine asks for, as the real executable takes it from its command
// line and its environment: traced at the start, and the grown-ups' gate asking its question in
// that language's own words.
#include <gtest/gtest.h>

#include "tests/e2e/run_game.h"

namespace {

using e2e::json;
using e2e::Launch;
using e2e::RunResult;

// A first run answers "yes" to the privacy question, which puts up the gate.
const char* const kToTheGate = "wait 3.5\nexpect-active privacyyes\ntap privacyyes\nwait 0.2\n";

RunResult toTheGate(const std::vector<std::string>& environment,
                    const std::vector<std::string>& args = {}) {
    Launch how;
    // The tests' own LC_ALL goes, so that the variables given are all the game sees.
    how.before = {"env", "-u", "LC_ALL", "-u", "LANGUAGE", "-u", "LC_MESSAGES", "-u", "LANG"};
    how.before.insert(how.before.end(), environment.begin(), environment.end());
    std::vector<std::string> all{"--scene", "MainMenu"};
    all.insert(all.end(), args.begin(), args.end());
    return e2e::launch(JM_GAME, all, kToTheGate, how);
}

std::string question(const RunResult& r) {
    for (const json& e : r.of("gate"))
        if (e.value("action", "") == "shown") return e.value("question", "");
    return "";
}

TEST(Language, TheRunTracesItsChoiceAndTheGateAsksInThatLanguage) {
    const RunResult english = toTheGate({"LANG=C.UTF-8"});
    ASSERT_EQ(english.status, 0) << english.output;
    ASSERT_EQ(english.of("language").size(), 1u);
    EXPECT_EQ(
        english.of("language")[0],
        (json{
            {"t", 0.0}, {"frame", 0}, {"ev", "language"}, {"chosen", "en"}, {"from", "default"}}));
    EXPECT_EQ(english.events.front().value("ev", ""), "scene") << "a trace begins as before";
    EXPECT_EQ(question(english), "Tap four, nine, seven, nine") << "English as it always was";

    const RunResult option = toTheGate({"LANG=de_DE.UTF-8"}, {"--lang", "ja"});
    const RunResult environment = toTheGate({"LANGUAGE=fi:ja", "LANG=de_DE.UTF-8"});
    const RunResult german = toTheGate({"LC_MESSAGES=de_AT.UTF-8", "LANG=fr_FR.UTF-8"});
    for (const RunResult* r : {&option, &environment, &german})
        ASSERT_EQ(r->status, 0) << r->output;
    auto chosen = [](const RunResult& r) {
        const json e = r.of("language").at(0);
        return e.value("chosen", "") + " from " + e.value("from", "");
    };
    EXPECT_EQ(chosen(option), "ja from option");
    EXPECT_EQ(chosen(environment), "ja from LANGUAGE");
    EXPECT_EQ(chosen(german), "de from LC_MESSAGES");

    // The same numbers (the same seed), asked in Japanese whichever way Japanese was chosen: in
    // ICU's numerals, with no English left.
    EXPECT_EQ(question(option), question(environment));
    EXPECT_NE(question(option).find("\xe5\x9b\x9b"), std::string::npos)  // 四, four
        << question(option);
    EXPECT_NE(question(option).find("\xe4\xb9\x9d"), std::string::npos)  // 九, nine
        << question(option);
    EXPECT_NE(question(german).find("vier"), std::string::npos) << question(german);
    EXPECT_NE(question(german).find("sieben"), std::string::npos) << question(german);
    for (const RunResult* r : {&option, &german})
        EXPECT_EQ(question(*r).find("four"), std::string::npos) << question(*r);
}

TEST(Language, AnUnknownCodeIsRefusedWithTheListOfCodes) {
    const std::pair<const char*, const char*> cases[] = {
        {"xx", "--lang xx: not a language of the game; the codes are en, es, pt-BR, fr, de"},
        {"de-AT", "--lang de-AT: not a language of the game; the codes are en, es"},
        {"", "--lang needs a language code"},
    };
    for (const auto& [code, says] : cases) {
        SCOPED_TRACE(code);
        const RunResult r = toTheGate({}, {"--lang", code});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.output.find(says), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("usage: juicemaker"), std::string::npos) << r.output;
        EXPECT_TRUE(r.of("scene").empty()) << "the game does not start";
    }
}

}  // namespace
