// Every button and draggable item of every scene, measured as a child meets it: the robot
// plays a round with each fruit, and every so often each thing that can be pressed right then
// is probed outwards from its centre until a press no longer reaches it. On the smallest phone
// we fit (740 x 360 CSS pixels, where the 1334 x 750 canvas is drawn at 0.48), each must
// reach at least 48 CSS pixels each way. The table it prints is the sizes as drawn and as
// reached; a new small target fails here without anyone listing it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/robot/robot_driver.h"
#include "platform/i18n/languages.h"
#include "platform/input/pointer_router.h"
#include "platform/scene/world.h"
#include "tests/support/app_session.h"
#include "tests/support/game_world.h"

namespace {

using app::Driver;
using app::robot::Choices;
using app::robot::RobotDriver;
using testing_support::GameWorld;

constexpr float kCssPerCanvasPixel = std::min(740.0f / 1334.0f, 360.0f / 750.0f);
constexpr float kSmallestCss = 48;

struct Size {
    float drawnW = 1e9f, drawnH = 1e9f, reachW = 1e9f, reachH = 1e9f;
};

// How far from `centre` along (dx, dy) a press still reaches `o`, in canvas pixels.
float reachAlong(engine::World& w, const engine::GameObject& o, engine::Vec2 centre, float dx,
                 float dy) {
    float reached = 0;
    for (float d = 1; d <= 160; d += 1) {
        if (w.system<engine::PointerRouter>().hitTest({centre.x + dx * d, centre.y + dy * d}) != &o)
            break;
        reached = d;
    }
    return reached;
}

engine::Vec2 pointAt(const nlohmann::json& at) {
    return {at[0].get<float>(), at[1].get<float>()};
}

void measure(engine::World& w, std::map<std::string, Size>& sizes) {
    w.forEachObject([&](engine::GameObject& o) {
        if (o.removed() || !o.activeInHierarchy()) return;
        const auto box = w.system<engine::PointerRouter>().targetBox(o);
        if (!box || w.system<engine::PointerRouter>().hitTest(box->centre) != &o)
            return;  // not pressable now
        // Off the canvas (a panel still sliding in) no child can reach it.
        if (box->centre.x < 0 || box->centre.y < 0 || box->centre.x > 1334 || box->centre.y > 750)
            return;
        Size& s = sizes[w.sceneName() + " / " + o.name()];
        s.drawnW = std::min(s.drawnW, box->size.x * kCssPerCanvasPixel);
        s.drawnH = std::min(s.drawnH, box->size.y * kCssPerCanvasPixel);
        const float across =
            reachAlong(w, o, box->centre, -1, 0) + reachAlong(w, o, box->centre, 1, 0);
        const float down =
            reachAlong(w, o, box->centre, 0, -1) + reachAlong(w, o, box->centre, 0, 1);
        s.reachW = std::min(s.reachW, across * kCssPerCanvasPixel);
        s.reachH = std::min(s.reachH, down * kCssPerCanvasPixel);
    });
}

TEST(TouchTargets, EverythingAChildPressesReaches48CssPixelsOnASmallPhone) {
    std::map<std::string, Size> sizes;
    GameWorld gw;
    gw.load("Splash");
    engine::World& w = gw.world();
    int round = 0;
    for (const char* fruit : {"stawberry", "cherry", "banana", "mango", "grapes", "mulberry"}) {
        Choices c;
        c.fruit = fruit;
        c.topping = (round % 2 ? "cream" : "biscuit") + std::to_string(round % 5 + 1);
        c.glass = round % 4 + 1;
        ++round;
        RobotDriver robot(app::robot::allPlanners(), c, 1, std::nullopt);
        const double until = w.time() + 240;
        std::uint64_t measuredAt = 0;
        while (w.time() < until && robot.state() == Driver::State::Running) {
            auto events = robot.nextFrame(w);
            // Just before each press, and now and then between them; while an item is carried
            // across the others, they are not what a child aims at.
            const bool pressing = std::any_of(events.begin(), events.end(), [](const auto& e) {
                return e.type == engine::PointerEvent::Type::Down;
            });
            if (pressing ||
                (w.frame() >= measuredAt + 20 && !w.system<engine::PointerRouter>().held())) {
                measure(w, sizes);
                measuredAt = w.frame();
            }
            engine::stepWithPointer(w, 1.0 / 60.0, events);
        }
        ASSERT_EQ(robot.state(), Driver::State::Done) << fruit << ": " << robot.summary();
    }
    std::printf("%-40s %15s %15s\n", "scene / object", "drawn (CSS px)", "reach (CSS px)");
    for (const auto& [name, s] : sizes) {
        std::printf("%-40s %7.0f x %-5.0f %7.0f x %-5.0f\n", name.c_str(), s.drawnW, s.drawnH,
                    s.reachW, s.reachH);
        EXPECT_GE(std::min(s.reachW, s.reachH), kSmallestCss - 0.5f)
            << name << " reaches only " << s.reachW << " x " << s.reachH << " CSS px";
    }
    // The robot's round pressed something in every scene it played.
    EXPECT_GE(sizes.size(), 40u);
}

// The grown-ups' corner as a grown-up meets it on the same phone: every row answers a finger
// at least 48 CSS pixels tall and wide, and its switch is drawn that tall too.
TEST(TouchTargets, EveryRowOfTheGrownUpsCornerAndItsSwitchReach48CssPixelsOnASmallPhone) {
    const auto prefs = std::filesystem::temp_directory_path() /
                       ("jm-touch-" + std::to_string(::getpid()) + ".json");
    std::ofstream(prefs) << R"({"privacy": 1})";
    {
        testing_support::AppSession s(prefs, {"--scene", "MainMenu"});
        std::vector<engine::DrawCommand> switches;
        s.watchFrames = [&switches](const engine::DrawList& frame) {
            switches.clear();
            for (const auto& c : frame.commands)
                if (c.picture == "pictures/switch_on.svg" || c.picture == "pictures/switch_off.svg")
                    switches.push_back(c);
        };
        s.seconds(1.5);
        s.tap("grownupscorner");
        s.answerGate();
        const engine::TraceEvent* shown = s.last("corner");
        ASSERT_TRUE(shown && (*shown)["action"] == "shown");
        const auto rows = (*shown)["rows"];
        ASSERT_GE(rows.size(), 8u);
        s.frames(1);
        ASSERT_FALSE(switches.empty());
        for (const auto& c : switches)
            EXPECT_GE(std::min(std::fabs(c.width), std::fabs(c.height)) * kCssPerCanvasPixel,
                      kSmallestCss - 0.5f)
                << "a switch drawn " << c.width << " x " << c.height;
        // Whether a tap there reaches the row (each tap acts on it; only where it lands counts).
        auto reaches = [&](const std::string& row, engine::Vec2 at) {
            const std::size_t before = s.count("corner");
            s.tapAt(at);
            bool hit = false;
            for (const auto& e : s.eventsAfter("corner", before))
                hit = hit || (e["action"] == "tapped" && e["row"] == row);
            if (!s.last("corner") || (*s.last("corner"))["action"] == "closed") {
                s.tap("grownupscorner");
                s.answerGate();
            } else if ((*s.last("corner"))["action"] == "languages shown") {
                // The language row opens a card over the corner; its close button goes back.
                s.tapAt(pointAt((*s.last("corner"))["close"]));
            }
            return hit;
        };
        for (const auto& row : rows) {
            const std::string name = row["row"];
            if (name == "privacy policy") continue;  // leaves for the browser, measured by eye
            const engine::Vec2 at{row["at"][0].get<float>(), row["at"][1].get<float>()};
            auto along = [&](float dx, float dy) {
                float reached = 0;
                for (float d = 6; d <= 120; d += 6) {
                    if (!reaches(name, {at.x + dx * d, at.y + dy * d})) break;
                    reached = d;
                }
                return reached;
            };
            ASSERT_TRUE(reaches(name, at)) << name;
            const float tall = (along(0, -1) + along(0, 1)) * kCssPerCanvasPixel;
            const float wide = (along(-1, 0) + along(1, 0)) * kCssPerCanvasPixel;
            std::printf("corner / %-26s reach %5.0f x %-5.0f CSS px\n", name.c_str(), wide, tall);
            EXPECT_GE(tall, kSmallestCss - 2) << name;
            EXPECT_GE(wide, kSmallestCss - 2) << name;
        }
    }
    std::filesystem::remove(prefs);
}

// The corner's card of languages on the same phone: each language's button, and the card's close
// button, is drawn and answers a finger at least as large as the gate's keys, 56 CSS pixels.
TEST(TouchTargets, EveryButtonOfTheCardOfLanguagesReachesAGateKeyOnASmallPhone) {
    constexpr float kGateKeyCss = 56;
    const auto prefs = std::filesystem::temp_directory_path() /
                       ("jm-touch-card-" + std::to_string(::getpid()) + ".json");
    std::ofstream(prefs) << R"({"privacy": 1})";
    {
        testing_support::AppSession s(prefs, {"--scene", "MainMenu"});
        std::vector<engine::DrawCommand> buttons;
        s.watchFrames = [&buttons](const engine::DrawList& frame) {
            buttons.clear();
            for (const auto& c : frame.commands)
                if (c.picture.rfind("pictures/language_button", 0) == 0) buttons.push_back(c);
        };
        s.seconds(1.5);
        s.tap("grownupscorner");
        s.answerGate();
        ASSERT_TRUE(s.last("corner") && (*s.last("corner"))["action"] == "shown");
        engine::Vec2 row{};
        for (const auto& r : (*s.last("corner"))["rows"])
            if (r["row"] == "language") row = pointAt(r["at"]);
        auto open = [&s, row] {
            s.tapAt(row);
            const engine::TraceEvent* shown = s.last("corner");
            EXPECT_TRUE(shown && (*shown)["action"] == "languages shown");
            return shown ? *shown : engine::TraceEvent{};
        };
        const engine::TraceEvent card = open();
        s.frames(1);
        ASSERT_EQ(buttons.size(), card["languages"].size());
        for (const auto& c : buttons)
            EXPECT_GE(std::min(std::fabs(c.width), std::fabs(c.height)) * kCssPerCanvasPixel,
                      kGateKeyCss - 0.5f)
                << "a button drawn " << c.width << " x " << c.height;
        // What a tap there does: the language it chooses, "close", or nothing. The card is then
        // opened again, in English, so that every tap meets the same layout.
        auto answer = [&](engine::Vec2 at) {
            const std::size_t before = s.count("corner");
            s.tapAt(at);
            if (s.count("corner") == before) return std::string();
            const engine::TraceEvent closed = *s.last("corner");
            std::string what;
            if (closed["reason"] == "close") what = "close";
            if (closed["reason"] == "chosen") what = s.last("language")->value("chosen", "");
            if (!what.empty() && what != "close" && what != "en")
                s.world().store().set(engine::kLanguageKey, 0);
            open();
            return what;
        };
        std::vector<std::pair<std::string, engine::Vec2>> targets;
        for (const auto& l : card["languages"])
            targets.emplace_back(l["language"], pointAt(l["at"]));
        targets.emplace_back("close", pointAt(card["close"]));
        for (const auto& [name, at] : targets) {
            // The farthest whole pixel still reached, found by halving (a button is one box).
            auto along = [&, name = name, at = at](float dx, float dy) {
                float reached = 0, missed = 200;
                while (missed - reached > 1) {
                    const float d = std::floor((reached + missed) / 2);
                    (answer({at.x + dx * d, at.y + dy * d}) == name ? reached : missed) = d;
                }
                return reached;
            };
            ASSERT_EQ(answer(at), name);
            const float tall = (along(0, -1) + along(0, 1)) * kCssPerCanvasPixel;
            const float wide = (along(-1, 0) + along(1, 0)) * kCssPerCanvasPixel;
            std::printf("languages / %-8s reach %5.0f x %-5.0f CSS px\n", name.c_str(), wide, tall);
            EXPECT_GE(tall, kGateKeyCss - 0.5f) << name;
            EXPECT_GE(wide, kGateKeyCss - 0.5f) << name;
        }
    }
    std::filesystem::remove(prefs);
}

}  // namespace
