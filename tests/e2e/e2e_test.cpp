// The runner from the outside: command line, scripts, exit statuses and the trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/run_game.h"

namespace {

namespace fs = std::filesystem;
using e2e::run;
using e2e::RunResult;
using e2e::scratch;
using nlohmann::json;

RunResult testbed(const std::string& script, std::vector<std::string> args = {}) {
    args.insert(args.begin(), {"--content", JM_E2E_CONTENT});
    return run(JM_TESTBED, args, script);
}

}  // namespace

TEST(Runner, AScriptDrivesTheTestSceneAndTheTraceTellsWhatHappened) {
    const RunResult r = testbed(R"(# the box slides to x 200 as the scene starts
expect-inactive hidden
wait 0.6
expect-log box arrived
expect-log tick
tap hello
expect-log hello pressed
expect-state selecteditem mango
drag box target
dump box
)");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_FALSE(r.events.empty());
    EXPECT_EQ(r.events.front().value("ev", ""), "scene");
    EXPECT_EQ(r.events.front().value("name", ""), "Testbed");
    EXPECT_EQ(r.events.back().value("ev", ""), "done");
    for (const auto& e : r.events) {
        EXPECT_TRUE(e.contains("t") && e.contains("frame")) << e.dump();
    }
    EXPECT_FALSE(r.of("tap").empty());
    EXPECT_EQ(r.of("tap")[0]["object"], "hello");
    const auto state = r.of("state");
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(state[0]["field"], "selecteditem");
    EXPECT_EQ(state[0]["value"], "mango");
    // The second binding of the button looks for a missing object: that handler ends, logged.
    ASSERT_EQ(r.of("handler_ended").size(), 1u);
    EXPECT_EQ(r.of("handler_ended")[0]["missing"], "\"ghost\"");
    EXPECT_FALSE(r.logged("never written"));
    // Dragging the box onto the target is a contact; let go, it jumps back to where it started.
    ASSERT_FALSE(r.of("contact").empty());
    EXPECT_EQ(r.of("contact")[0]["target"], "target");
    EXPECT_EQ(r.of("contact")[0]["item"], "box");
    const auto dump = r.of("dump");
    ASSERT_EQ(dump.size(), 1u);
    EXPECT_NEAR(dump[0]["localPosition"][0].get<double>(), 0.0, 1e-3);
    // Game time runs in fixed 1/60 s steps: the slide ended on frame 30.
    for (const auto& e : r.of("log")) {
        if (e["line"] == "box arrived") {
            EXPECT_EQ(e["frame"], 30);
        }
    }
}

TEST(Runner, SetPutsAGameStateFieldInPlaceBeforeTheStart) {
    const RunResult r = testbed("expect-state glass glass3\nexpect-state stawberrycount 2\n",
                                {"--set", "glass=glass3", "--set", "stawberrycount=2"});
    EXPECT_EQ(r.status, 0) << r.output;
}

struct Failure {
    const char* name;  // of the case in ctest's list
    const char* script;
    std::vector<std::string> args;
    int status;
    const char* says;
};

class RunnerFailures : public ::testing::TestWithParam<Failure> {};

TEST_P(RunnerFailures, ExitWithAStatusAndAMessageSayingWhere) {
    const Failure& f = GetParam();
    const RunResult r = testbed(f.script, f.args);
    EXPECT_EQ(r.status, f.status) << r.output;
    EXPECT_NE(r.output.find(f.says), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunnerFailures,
    ::testing::Values(
        Failure{"ExpectActiveOfAMissingObject",
                "wait 0.1\nexpect-active ghost\n",
                {},
                1,
                "play.script:2: expect-active ghost: no active object named \"ghost\""},
        Failure{"ExpectStateOfAnotherValue",
                "wait 0.1\nexpect-state selecteditem banana\n",
                {},
                1,
                "play.script:2: expect-state selecteditem banana: the field is \"\""},
        Failure{"UnknownCommand",
                "wait 0.1\njump hello\n",
                {},
                1,
                "play.script:2: unknown command 'jump'"},
        Failure{"TapWithoutAName", "tap\n", {}, 1, "play.script:1: 'tap' takes 1 argument(s)"},
        Failure{"KeyOfAnUnknownName",
                "wait 0.1\nkey shift\n",
                {},
                1,
                "play.script:2: 'key' knows space, enter, tab, escape, left, right, up and down, "
                "got 'shift'"},
        Failure{"SwitchSecondsTooFast",
                "",
                {"--switch-seconds", "0.1"},
                2,
                "--switch-seconds needs seconds from 0.5 to 10"},
        Failure{"TapOfAMissingObject",
                "tap nobody\n",
                {},
                1,
                "play.script:1: tap nobody: no active object named \"nobody\""},
        Failure{"UnknownOption", "", {"--fly"}, 2, "unknown option '--fly'"},
        Failure{"MaxSecondsNotANumber",
                "",
                {"--max-seconds", "soon"},
                2,
                "--max-seconds needs a positive number of seconds"},
        // Answered as SDL answers an unknown video driver: with the names this build has.
        Failure{"UnknownBackend",
                "",
                {"--backend", "vulkan"},
                2,
                "--backend vulkan: not in this build (it has window, offscreen, headless)"},
        Failure{"SetOfAnUnknownField",
                "",
                {"--set", "colour=red"},
                2,
                "--set colour=red: no such game-state field"},
        Failure{"SetOfTextForANumber",
                "",
                {"--set", "stawberrycount=three"},
                2,
                "--set stawberrycount=three"},
        Failure{"BrokenScene",
                "",
                {"--scene", "Broken"},
                4,
                "Broken.json: /objects/0/image/picture: expected a string, found 3"},
        Failure{"MissingScene",
                "",
                {"--scene", "Nowhere"},
                4,
                "Nowhere.json: cannot open the scene file"},
        // Paths the command line names that cannot serve: refused before the game starts.
        Failure{"ScreenshotDirIsAFile",
                "",
                {"--screenshot-dir", JM_GAME},
                2,
                "--screenshot-dir " JM_GAME ": cannot make"},
        Failure{"ScreenshotDirUnderAFile",
                "",
                {"--screenshot-dir", JM_GAME "/sub"},
                2,
                "--screenshot-dir " JM_GAME "/sub: cannot make the folder"},
        Failure{"ScreenshotDirInProc",
                "",
                {"--screenshot-dir", "/proc/nope"},
                2,
                "--screenshot-dir /proc/nope: cannot"},
        Failure{"ScriptIsAFolder",
                "",
                {"--script", JM_E2E_CONTENT},
                2,
                JM_E2E_CONTENT ": a folder, not a script"},
        Failure{"ContentFolderMissing",
                "",
                {"--content", "/no/such/folder"},
                2,
                "--content /no/such/folder: no such"},
        Failure{"StatsIsAFolder", "", {"--stats", JM_E2E_CONTENT}, 2, "a folder, not a file"},
        Failure{"StatsFolderMissing",
                "",
                {"--stats", "/no/such/folder/s.json"},
                2,
                "s.json: no folder /no/such/folder"},
        // Script lines that would have run wrong, or for ever, or not at all.
        Failure{"WaitTooLong",
                "wait 1e7\n",
                {},
                1,
                "play.script:1: 'wait' needs seconds from 0 to 86400, got '1e7'"},
        Failure{"WaitOverflowingAnInt",
                "wait 0.1\nwait 1e10\n",
                {},
                1,
                "play.script:2: 'wait' needs seconds"},
        Failure{"WaitNegative",
                "wait -5\n",
                {},
                1,
                "play.script:1: 'wait' needs seconds from 0 to 86400, got '-5'"},
        Failure{"WaitNotANumber", "wait nan\n", {}, 1, "play.script:1: 'wait' needs seconds"},
        Failure{"HoldNegative",
                "hold hello -3\n",
                {},
                1,
                "play.script:1: 'hold' needs seconds from 0 to 86400"},
        Failure{"PressAtFarAway",
                "press-at 1e300 4\n",
                {},
                1,
                "play.script:1: 'press-at' needs X and Y in canvas pixels, got '1e300 4'"},
        Failure{"ByteOrderMark",
                "\xEF\xBB\xBFwait 1\n",
                {},
                1,
                "play.script:1: a byte-order mark (U+FEFF) at column 1 of '<U+FEFF>wait 1'"},
        Failure{"NonBreakingSpace",
                "# fine\ntap\xC2\xA0hello\n",
                {},
                1,
                "play.script:2: a non-breaking space (U+00A0) at column 4 of "
                "'tap<U+00A0>hello'; write a plain space"},
        Failure{"ControlCharacter",
                "tap hel\x1Blo\n",
                {},
                1,
                "a control character (U+001B) at column 8"},
        // An empty name once meant the real prefs file on the machine, for a run that asked for
        // another.
        Failure{
            "EmptyPrefsName", "", {"--prefs", ""}, 2, "--prefs needs a file, not an empty name"},
        Failure{"SceneNumberOverflow",
                "",
                {"--scene", "Overflow"},
                4,
                "Overflow.json: line 1, column 41: number out of range: 1e400"}),
    [](const auto& failure) { return std::string(failure.param.name); });

// Waits and holds are counted in frames of 1/60 s: a tap after "wait 1" lands on frame 61.
TEST(Runner, WaitsAndHoldsLastTheirFramesExactly) {
    const RunResult r = testbed("wait 1\ntap hello\nwait 0.5\nhold hello 0.25\nwait 0.1\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const auto presses = r.of("press");
    const auto taps = r.of("tap");
    ASSERT_EQ(presses.size(), 2u);
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(presses[0]["frame"], 61);
    EXPECT_EQ(taps[0]["frame"], 62);
    EXPECT_EQ(presses[1]["frame"], 62 + 30 + 1);
    EXPECT_EQ(taps[1]["frame"], 93 + 15);  // held for 15 frames
    EXPECT_EQ(r.events.back()["frame"], 108 + 6);
}

// The game must start whatever its stored values have become: here a value no integer can
// hold, which once aborted every start. The grown-up answers the prompt as on a first run, and
// the damaged file is still there beside the answer.
TEST(Runner, ADamagedPrefsFileNeitherStopsTheGameNorIsLost) {
    const fs::path dir = scratch();
    const fs::path prefs = dir / "prefs.json";
    const std::string damaged = R"({"privacy":1e400})";
    std::ofstream(prefs) << damaged;

    const RunResult r = run(JM_GAME, {"--prefs", prefs.string()},
                            "wait 3.5\nexpect-active privacyno\ntap privacyno\nwait 0.2\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(r.logged("prefs: " + prefs.string() +
                         " is corrupt (\"privacy\" is out of the integer range); ignoring every "
                         "stored value; it is kept aside before anything is saved over it"))
        << r.output;
    EXPECT_TRUE(r.logged("prefs: kept the damaged " + prefs.string() + " as " + prefs.string() +
                         ".damaged"));
    std::ifstream saved(prefs), aside(prefs.string() + ".damaged");
    EXPECT_EQ(json::parse(saved), json::parse(R"({"privacy": 1})"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), damaged);
    fs::remove_all(dir);
}

// Tools write numbers JSON has no room for as NaN and Infinity, which no JSON reader takes. In
// any setting, on one line or one member to a line, the token costs only its own value: the
// grown-up's privacy answer stands and the menu starts without asking again.
TEST(Runner, ANumberJsonCannotHoldCostsOnlyItsOwnSetting) {
    const fs::path dir = scratch();
    const fs::path prefs = dir / "prefs.json";
    bool indented = false;
    for (const std::string token : {"NaN", "Infinity", "-Infinity"}) {
        for (const std::string key :
             {"music", "sounds", "hand", "switch", "switchspeed", "tapdrink"}) {
            SCOPED_TRACE(key + ": " + token);
            indented = !indented;
            const std::string text =
                indented ? "{\n  \"" + key + "\": " + token + ",\n  \"privacy\": 1\n}\n"
                         : "{\"" + key + "\": " + token + ", \"privacy\": 1}";
            std::ofstream(prefs) << text;
            const RunResult r = run(JM_GAME, {"--scene", "MainMenu", "--prefs", prefs.string()},
                                    "wait 1.5\nexpect-inactive privacyno\nexpect-active play\n");
            EXPECT_EQ(r.status, 0) << r.output;
            const auto read = r.of("prefs");
            ASSERT_FALSE(read.empty());
            EXPECT_EQ(read.front().value("read", -1), 1);
            EXPECT_EQ(r.timesLogged("prefs: " + prefs.string() + " is corrupt (\"" + key +
                                    "\" is not valid JSON at byte " +
                                    std::to_string(text.find(token) + 1) + ": \"" + token +
                                    "\"); ignoring those values; it is kept aside before "
                                    "anything is saved over it"),
                      1)
                << r.output;
        }
    }
    fs::remove_all(dir);
}

// A picture of 700,000 dashes, each a stroke of its own, in place of the privacy prompt's
// panel: drawn into screenshots, it is skipped once with its reason, and the grown-up still
// answers the prompt.
TEST(Runner, AHostilePictureIsSkippedOnceAndTheGameGoesOn) {
    const fs::path dir = scratch();
    fs::create_directories(dir / "pictures");
    std::ofstream(dir / "pictures/privacy_panel.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><path d='M0 0L100 "
           "100' fill='none' stroke='#000' stroke-dasharray='0.0001'/></svg>";
    const RunResult r =
        run(JM_GAME, {"--content", dir.string(), "--screenshot-dir", (dir / "shots").string()},
            "wait 3.5\nexpect-active privacyno\ntap privacyno\nwait 0.5\n"
            "expect-inactive privacyno\nscreenshot answered\n");
    EXPECT_EQ(r.status, 0) << r.output;
    int skipped = 0;
    for (const auto& e : r.of("log"))
        skipped += e.value("line", "") ==
                   "picture skipped: " + (dir / "pictures/privacy_panel.svg").string() +
                       " (dashes: 707107, over the limit of 20000)";
    EXPECT_EQ(skipped, 1) << r.output;
    EXPECT_TRUE(fs::exists(dir / "shots/002-MainMenu.png"));
    EXPECT_TRUE(fs::exists(dir / "shots/answered.png"));
    fs::remove_all(dir);
}

TEST(Runner, AHeadlessRunStopsAtItsGameTimeLimit) {
    const RunResult r = testbed("", {"--max-seconds", "2"});
    EXPECT_EQ(r.status, 3) << r.output;
    ASSERT_FALSE(r.events.empty());
    EXPECT_EQ(r.events.back()["ev"], "done");
    EXPECT_EQ(r.events.back()["reason"], "max-seconds");
    EXPECT_NEAR(r.events.back()["t"].get<double>(), 2.0, 0.02);
}

// The game's own hand over a scene nobody touches, and `--no-hand`: a script's taps hide it.
TEST(Runner, TheHandShowsOverTheGameUnlessSwitchedOff) {
    const std::string script = "wait 6\npress-at 667 700\nwait 0.1\nrelease\nwait 1\n";
    const RunResult on = run(JM_GAME, {"--scene", "SelectionScene"}, script);
    ASSERT_EQ(on.status, 0) << on.output;
    const auto hints = on.of("hint");
    ASSERT_EQ(hints.size(), 2u) << on.output;
    EXPECT_EQ(hints[0]["action"], "shown");
    EXPECT_EQ(hints[0]["item"], "stawberry1");
    EXPECT_EQ(hints[1]["action"], "hidden");
    EXPECT_EQ(hints[1]["reason"], "touch");
    EXPECT_NEAR(hints[1]["t"].get<double>(), 6.0, 0.05);

    const RunResult off = run(JM_GAME, {"--scene", "SelectionScene", "--no-hand"}, script);
    ASSERT_EQ(off.status, 0) << off.output;
    EXPECT_TRUE(off.of("hint").empty());
}

TEST(Runner, TheTraceIsTheSameFromRunToRun) {
    const std::string script = "wait 0.3\ntap hello\ndrag box target\nwait 0.5\n";
    const RunResult a = testbed(script);
    const RunResult b = testbed(script);
    ASSERT_EQ(a.status, 0) << a.output;
    ASSERT_EQ(a.events.size(), b.events.size());
    for (std::size_t i = 0; i < a.events.size(); ++i) EXPECT_EQ(a.events[i], b.events[i]);
}

TEST(Runner, HelpAndVersionAnswerWithoutStartingTheGame) {
    const RunResult help = run(JM_GAME, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
    const RunResult version = run(JM_GAME, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("juicemaker ", 0), 0u) << version.output;
}

// --- switch and keyboard play, through the whole game and its adverts ---

namespace {

// Rounds played: each time the replay button leads from the topping scene to the menu.
int roundsPlayed(const RunResult& r) {
    int rounds = 0;
    std::string previous;
    for (const auto& e : r.of("scene")) {
        if (previous == "Topping" && e["name"] == "MainMenu") ++rounds;
        previous = e["name"];
    }
    return rounds;
}

// A script of key presses only, at random moments: what a child with one big button does.
std::string randomKeys(unsigned seed, int presses, const std::vector<std::string>& keys,
                       double longestWait) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> wait(0.05, longestWait);
    std::string script;
    for (int i = 0; i < presses; ++i)
        script +=
            "wait " + std::to_string(wait(random)) + "\nkey " + keys[random() % keys.size()] + "\n";
    return script;
}

// A first run's privacy question waits for a grown-up's tap, whatever the child presses.
const std::string kGrownUpAnswers = "wait 3.5\nexpect-active privacyno\ntap privacyno\n";

void expectPlayedThroughTheScenes(const RunResult& r) {
    // The switch's moves are the finger's: the scene rules answer with the same events.
    EXPECT_FALSE(r.of("contact").empty());
    EXPECT_FALSE(r.of("tap").empty());
    bool drank = false;
    for (const auto& e : r.of("press")) drank = drank || e["object"] == "glass1back";
    EXPECT_TRUE(drank);
    EXPECT_TRUE(r.of("stuck").empty());
}

}  // namespace

// One case per seed: each plays whole rounds, and they run side by side.
class OneSwitchPressedAtRandomMoments : public ::testing::TestWithParam<unsigned> {};

TEST_P(OneSwitchPressedAtRandomMoments, FinishesWholeRoundsWithNoTouch) {
    const unsigned seed = GetParam();
    const RunResult r =
        run(JM_GAME, {"--switch"}, kGrownUpAnswers + randomKeys(seed, 220, {"space"}, 3.0));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_GE(roundsPlayed(r), 1);
    expectPlayedThroughTheScenes(r);
    // The choices were offered one after another, each named as it was highlighted.
    std::set<std::string> fruitsOffered;
    for (const auto& e : r.of("switch"))
        if (e["action"] == "highlight" && e.value("choice", "") == "fruit")
            fruitsOffered.insert(e["item"].get<std::string>());
    EXPECT_GE(fruitsOffered.size(), 2u);
    // An interstitial came up between the scenes and a press closed it, not before 5 s.
    const auto closes = r.of("switch");
    for (const auto& e : r.of("ad"))
        if (e.value("action", "") == "interstitial_shown") {
            const double shown = e["t"];
            bool closed = false;
            for (const auto& c : closes)
                if (c["action"] == "close_advert" && c["t"].get<double>() >= shown) {
                    EXPECT_GE(c["t"].get<double>() - shown, 5.0 - 0.02);
                    closed = true;
                    break;
                }
            EXPECT_TRUE(closed);
        }
}

INSTANTIATE_TEST_SUITE_P(SwitchPlay, OneSwitchPressedAtRandomMoments,
                         ::testing::Values(1u, 2u, 3u, 4u),
                         [](const ::testing::TestParamInfo<unsigned>& c) {
                             return "seed" + std::to_string(c.param);
                         });

// The first run's privacy question is for a grown-up: a child pressing a switch or the keys
// again and again, or tapping beside its buttons, leaves it up and highlights nothing on it;
// the grown-up's tap on "No, thanks" answers it, and play goes on by the switch.
TEST(SwitchPlay, ThePrivacyQuestionWaitsForAGrownUpsTap) {
    struct Case {
        const char* mode;
        std::vector<std::string> args;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"one switch", {"--switch"}, {"space", "enter"}},
        {"two switches", {"--two-switch"}, {"space", "enter"}},
        {"keyboard", {}, {"tab", "enter", "space", "right"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        std::vector<std::string> args = {"--scene", "MainMenu", "--no-hand"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const std::string script = "wait 0.5\n" + randomKeys(5, 40, c.keys, 0.3) +
                                   "press-at 120 700\nrelease\nwait 0.2\n" +
                                   "expect-active privacyno\ntap privacyno\nwait 2\n";
        const RunResult r = run(JM_GAME, args, script);
        ASSERT_EQ(r.status, 0) << r.output;
        const auto taps = r.of("tap");
        ASSERT_FALSE(taps.empty());
        EXPECT_EQ(taps.front()["object"], "privacyno") << "the first tap the scene took";
        const double answered = taps.front()["t"];
        EXPECT_GT(answered, 6.0) << "after every press of the child's";
        for (const auto& e : r.of("switch")) {
            EXPECT_GT(e["t"].get<double>(), answered) << e.dump();
            EXPECT_NE(e.value("item", ""), "privacyno");
        }
        std::vector<json> stored;
        for (const auto& e : r.of("prefs"))
            if (e.contains("value")) stored.push_back(e);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0]["key"], "privacy");
        EXPECT_NEAR(stored[0]["t"].get<double>(), answered, 0.05);
    }
}

TEST(SwitchPlay, TheHighlightMovesOnByItselfAtTheStoredSpeed) {
    const std::string script = "wait 5.9\nkey space\nwait 9\n";
    const RunResult r = run(
        JM_GAME, {"--scene", "SelectionScene", "--switch-seconds", "2", "--switch", "--no-hand"},
        script);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<json> fruits;
    for (const auto& e : r.of("switch"))
        if (e["action"] == "highlight" && e.value("choice", "") == "fruit") fruits.push_back(e);
    ASSERT_GE(fruits.size(), 3u);
    EXPECT_EQ(fruits[0]["of"], 6);
    EXPECT_NEAR(fruits[1]["t"].get<double>() - fruits[0]["t"].get<double>(), 2.0, 0.02);
    // At 5.9 s the third fruit was highlighted: the press took it, and its piece went in.
    const auto chosen = r.of("switch");
    std::string took;
    for (const auto& e : chosen)
        if (e["action"] == "choose") took = e["item"];
    EXPECT_EQ(took, fruits[2]["item"]);
    EXPECT_FALSE(r.of("contact").empty());
}

TEST(SwitchPlay, TwoSwitchesSpaceMovesTheHighlightAndEnterChooses) {
    const RunResult r = run(JM_GAME, {"--two-switch"},
                            kGrownUpAnswers + randomKeys(7, 400, {"space", "enter", "enter"}, 1.5));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_GE(roundsPlayed(r), 1);
    expectPlayedThroughTheScenes(r);

    // Space alone only moves the highlight: nothing is chosen, nothing moves in the scene.
    const RunResult spaces = run(JM_GAME, {"--scene", "SelectionScene", "--two-switch"},
                                 "wait 0.5\nkey space\nwait 1\nkey space\nwait 5\nkey space\n");
    ASSERT_EQ(spaces.status, 0) << spaces.output;
    std::vector<int> indexes;
    for (const auto& e : spaces.of("switch")) {
        EXPECT_EQ(e["action"], "highlight");
        indexes.push_back(e["index"]);
    }
    // The 5 s pause moved nothing by itself.
    EXPECT_EQ(indexes, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(spaces.of("contact").empty());
    // Enter alone takes the first of each choice.
    const RunResult enters = run(JM_GAME, {"--scene", "SelectionScene", "--two-switch"},
                                 "wait 0.5\nkey enter\nwait 2\n");
    ASSERT_EQ(enters.status, 0) << enters.output;
    ASSERT_FALSE(enters.of("contact").empty());
    EXPECT_EQ(enters.of("contact")[0]["item"], "stawberry1");
}

TEST(KeyboardPlay, TabMovesTheHighlightEnterPressesAndEscapeClosesAdverts) {
    // Without switch play the drink is held (Enter holds it until the glass is empty) and a
    // finger still plays as before.
    std::string script = kGrownUpAnswers + "wait 0.5\nkey tab\n";
    script += randomKeys(11, 300, {"enter", "enter", "tab", "right", "left", "escape"}, 1.2);
    const RunResult r = run(JM_GAME, {}, script);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_GE(roundsPlayed(r), 1);
    expectPlayedThroughTheScenes(r);
    bool closedByEscape = false;
    for (const auto& e : r.of("switch"))
        closedByEscape = closedByEscape || e["action"] == "close_advert";
    EXPECT_TRUE(closedByEscape);
}

TEST(KeyboardPlay, TabAndEnterAloneGetPastTheAdvertToTheToppingScene) {
    std::string script = "wait 1\ntap privacyno\nwait 0.5\nkey tab\n";  // a grown-up answers
    for (int i = 0; i < 90; ++i) script += "wait 0.7\nkey enter\n";
    const RunResult r = run(JM_GAME, {"--scene", "MainMenu"}, script);
    ASSERT_EQ(r.status, 0) << r.output;
    double shownAt = -1, highlightedAt = -1, closedAt = -1, toppingAt = -1;
    for (const auto& e : r.of("ad"))
        if (e["what"] == "interstitial_show" && e["shown"] == true && shownAt < 0) shownAt = e["t"];
    ASSERT_GE(shownAt, 0) << "the juice scene put its advert up";
    for (const auto& e : r.of("switch")) {
        const double t = e["t"];
        if (t < shownAt) continue;
        if (highlightedAt < 0 && e["action"] == "highlight") {
            EXPECT_EQ(e["item"], "advert close");
            highlightedAt = t;
        }
        if (closedAt < 0 && e["action"] == "close_advert") closedAt = t;
    }
    EXPECT_NEAR(highlightedAt, shownAt, 0.02) << "the highlight went straight to the close button";
    ASSERT_GT(closedAt, shownAt) << "Enter pressed it";
    EXPECT_LT(closedAt - shownAt, 0.8) << "at the next press, with no wait";
    for (const auto& e : r.of("scene"))
        if (e["name"] == "Topping" && toppingAt < 0) toppingAt = e["t"];
    EXPECT_GT(toppingAt, closedAt);
}

TEST(KeyboardPlay, TheHandShowsTheHighlightedChoice) {
    const RunResult r = run(JM_GAME, {"--scene", "SelectionScene"},
                            "wait 1\nkey tab\nwait 0.2\nkey tab\nwait 0.2\nkey tab\nwait 7\n");
    ASSERT_EQ(r.status, 0) << r.output;
    std::string highlighted;
    for (const auto& e : r.of("switch"))
        if (e["action"] == "highlight") highlighted = e["item"];
    ASSERT_FALSE(highlighted.empty());
    std::vector<std::string> shown;
    for (const auto& e : r.of("hint"))
        if (e["action"] == "shown") shown.push_back(e["item"]);
    ASSERT_FALSE(shown.empty()) << "the hand came after the idle time";
    for (const auto& item : shown) EXPECT_EQ(item, highlighted);
    EXPECT_NE(highlighted, "stawberry1") << "the third fruit, not the one the hand shows by itself";
}

TEST(KeyboardPlay, NoHighlightUntilAKeyAndNoneAfterATouch) {
    const RunResult r = run(JM_GAME, {"--scene", "SelectionScene", "--no-hand"},
                            "wait 1\nkey right\nwait 0.5\npress-at 20 20\nrelease\nwait 1\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const auto highlights = r.of("switch");
    ASSERT_EQ(highlights.size(), 1u);
    EXPECT_NEAR(highlights[0]["t"].get<double>(), 1.0, 0.05);
    EXPECT_EQ(highlights[0]["index"], 1);  // the first key only shows where it is
}

// The grown-ups' stored settings turn switch play on and set its pace; a run's own options
// stand in for them without being saved.
TEST(SwitchPlay, StoredSettingsTurnItOnAndARunsOptionsAreNeverSaved) {
    const fs::path dir = scratch();
    const fs::path prefs = dir / "prefs.json";
    std::ofstream(prefs) << R"({"switch": 1, "switchspeed": 30})";
    const RunResult stored =
        run(JM_GAME, {"--scene", "SelectionScene", "--prefs", prefs.string()}, "wait 7\n");
    ASSERT_EQ(stored.status, 0) << stored.output;
    std::vector<double> at;
    for (const auto& e : stored.of("switch")) at.push_back(e["t"]);
    ASSERT_EQ(at.size(), 3u);  // at the start, at 3 s and at 6 s
    EXPECT_NEAR(at[1] - at[0], 3.0, 0.02);

    fs::remove(prefs);
    const RunResult once =
        run(JM_GAME,
            {"--scene", "MainMenu", "--switch", "--switch-seconds", "2", "--prefs", prefs.string()},
            "wait 1\ntap privacyno\nwait 1\n");
    ASSERT_EQ(once.status, 0) << once.output;
    std::ifstream in(prefs);
    const json saved = json::parse(in);
    EXPECT_EQ(saved.value("privacy", 0), 1) << "the grown-up's tap answered the question";
    EXPECT_FALSE(saved.contains("switch"));
    EXPECT_FALSE(saved.contains("switchspeed"));
    fs::remove_all(dir);
}
