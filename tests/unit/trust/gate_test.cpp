// The grown-ups' gate against a child who cannot read: tapping at random, for an hour of game
// time, with a way out always at hand to open it again at once, never gets through it; the
// counts are written down here. A grown-up who reads gets through the first time.
#include "game/trust/gate.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <set>

#include "platform/scene/world.h"
#include "tests/support/app_session.h"

namespace {

using game::trust::Gate;

struct Tally {
    int shown = 0, failed = 0, passed = 0, resting = 0;
};

// Opens the gate again the moment it closes and taps once every `tapEvery` seconds where `where`
// says, for `seconds` of game time.
template <class Where>
Tally tapAtRandom(unsigned seed, double seconds, double tapEvery, Where where) {
    engine::World world(engine::Services{});
    Tally tally;
    world.setTraceSink([&tally](const engine::TraceEvent& e) {
        if (e["ev"] != "gate") return;
        const std::string action = e["action"];
        tally.shown += action == "shown";
        tally.failed += action == "failed";
        tally.resting += action == "resting";
    });
    Gate gate(seed);
    std::mt19937 random(seed * 7919u + 1);
    double nextTap = 0;
    while (world.time() < seconds) {
        std::vector<engine::PointerEvent> events;
        if (!gate.showing()) gate.ask(world, "rate us", [&tally] { ++tally.passed; });
        if (world.time() >= nextTap) {
            const engine::Vec2 at = where(random);
            events.push_back({engine::PointerEvent::Type::Down, at.x, at.y});
            events.push_back({engine::PointerEvent::Type::Up, at.x, at.y});
            nextTap = world.time() + tapEvery;
        }
        gate.beforeFrame(world, events);
        world.step(1.0 / 60.0);
    }
    return tally;
}

TEST(GrownUpsGate, AnHourOfRandomTapsNeverGetsThrough) {
    constexpr double kHour = 3600;
    // Anywhere on the screen, four taps a second.
    auto anywhere = [](std::mt19937& r) {
        return engine::Vec2{std::uniform_real_distribution<float>(0, 1334)(r),
                            std::uniform_real_distribution<float>(0, 750)(r)};
    };
    // The worst child: only ever on the number keys, each one as likely.
    auto onKeys = [](std::mt19937& r) {
        return Gate::keyCentre(std::uniform_int_distribution<int>(1, 9)(r));
    };
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const Tally a = tapAtRandom(seed, kHour, 0.25, anywhere);
        EXPECT_EQ(a.passed, 0);
        // Off the card a tap only leaves, and the gate comes back at once; on it, most taps are
        // a wrong number, and then it rests.
        EXPECT_GT(a.shown, 30);
        EXPECT_GT(a.resting, 10000) << "the gate was asked all hour long";
        const Tally k = tapAtRandom(seed, kHour, 0.25, onKeys);
        EXPECT_EQ(k.passed, 0);
        // Each wrong answer doubles the rest, up to five minutes: 10, 20, 40, 80, 160, then
        // one guess every 300 s, so about sixteen guesses in the hour, one in 6,561 each.
        EXPECT_LE(k.shown, 18);
        EXPECT_GE(k.shown, 14);
        EXPECT_EQ(k.failed, k.shown);
        RecordProperty("anywhere_shown_seed" + std::to_string(seed), a.shown);
        RecordProperty("keys_only_guesses_seed" + std::to_string(seed), k.shown);
    }
}

TEST(GrownUpsGate, EachQuestionIsNewAndAGrownUpGetsThroughFirstTime) {
    engine::World world(engine::Services{});
    Gate gate(42);
    std::set<std::string> questions;
    int passed = 0;
    for (int round = 0; round < 20; ++round) {
        gate.ask(world, "rate us", [&passed] { ++passed; });
        ASSERT_TRUE(gate.showing());
        questions.insert(gate.question());
        const auto digits = testing_support::digitsAskedFor(gate.question());
        ASSERT_EQ(digits.size(), 4u) << gate.question();
        for (int d : digits) {
            const engine::Vec2 at = Gate::keyCentre(d);
            std::vector<engine::PointerEvent> tap{{engine::PointerEvent::Type::Down, at.x, at.y},
                                                  {engine::PointerEvent::Type::Up, at.x, at.y}};
            gate.beforeFrame(world, tap);
            EXPECT_TRUE(tap.empty()) << "the game under the card hears none of it";
        }
        EXPECT_FALSE(gate.showing());
        world.step(1.0 / 60.0);
    }
    EXPECT_EQ(passed, 20);
    EXPECT_GE(questions.size(), 19u) << "not learnt by heart";
}

// The words drawn on the card, joined: what a grown-up reads there.
std::string cardText(const Gate& gate) {
    engine::DrawList list;
    gate.draw(list);
    std::string text;
    for (const auto& c : list.commands)
        if (c.kind == engine::DrawCommand::Kind::Text) text += c.text + "|";
    return text;
}

TEST(GrownUpsGate, TheRestingCardCountsDownInWholeSeconds) {
    engine::World world(engine::Services{});
    Gate gate(7);
    gate.ask(world, "rate us", [] {});
    const int wrong = testing_support::digitsAskedFor(gate.question()).front() % 9 + 1;
    std::vector<engine::PointerEvent> tap{
        {engine::PointerEvent::Type::Down, Gate::keyCentre(wrong).x, Gate::keyCentre(wrong).y},
        {engine::PointerEvent::Type::Up, Gate::keyCentre(wrong).x, Gate::keyCentre(wrong).y}};
    gate.beforeFrame(world, tap);
    ASSERT_FALSE(gate.showing());
    // The first rest is ten seconds; the card says what is left, rounded up, down to one.
    for (const auto& [after, shown] : std::vector<std::pair<double, std::string>>{
             {0.0, "in 10 s."}, {0.5, "in 10 s."}, {3.2, "in 7 s."}, {9.9, "in 1 s."}}) {
        SCOPED_TRACE(after);
        while (world.time() < after - 1e-9) world.step(1.0 / 60.0);
        gate.ask(world, "rate us", [] {});
        std::vector<engine::PointerEvent> none;
        gate.beforeFrame(world, none);
        EXPECT_NE(cardText(gate).find(shown), std::string::npos) << cardText(gate);
        std::vector<engine::PointerEvent> away{{engine::PointerEvent::Type::Down, 5, 5},
                                               {engine::PointerEvent::Type::Up, 5, 5}};
        gate.beforeFrame(world, away);
        ASSERT_FALSE(gate.showing());
    }
    while (world.time() < 10.05) world.step(1.0 / 60.0);
    gate.ask(world, "rate us", [] {});
    EXPECT_EQ(cardText(gate).find(" s.\n"), std::string::npos) << "rested: it asks again";
}

// One case per seed: each is an hour of game time, and they run side by side.
class AMonkeyLetLooseOnTheWholeGame : public ::testing::TestWithParam<const char*> {};

TEST_P(AMonkeyLetLooseOnTheWholeGame, ForAnHourOpensNothing) {
    const char* const seed = GetParam();
    // The process's own file: the same case may run in another process at the same time.
    const auto prefs =
        std::filesystem::temp_directory_path() /
        ("jm-gate-monkey-" + std::string(seed) + "-" + std::to_string(::getpid()) + ".json");
    std::ofstream(prefs) << R"({"privacy": 1})";
    testing_support::AppSession s(
        prefs, {"--scene", "MainMenu", "--online", "--monkey", seed, "--max-seconds", "3600"});
    while (!s.over()) s.seconds(60);
    int shown = 0, passed = 0;
    for (const auto& e : s.events("gate")) {
        shown += e["action"] == "shown";
        passed += e["action"] == "passed";
    }
    EXPECT_GT(shown, 20) << "it found the ways out";
    EXPECT_EQ(passed, 0);
    EXPECT_TRUE(s.events("open_url").empty());
    RecordProperty(std::string("whole_game_gates_shown_seed") + seed, shown);
    std::filesystem::remove(prefs);
}

INSTANTIATE_TEST_SUITE_P(GrownUpsGate, AMonkeyLetLooseOnTheWholeGame, ::testing::Values("3", "8"),
                         [](const ::testing::TestParamInfo<const char*>& c) {
                             return std::string("seed") + c.param;
                         });

}  // namespace
