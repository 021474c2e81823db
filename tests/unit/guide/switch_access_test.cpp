// Switch play over the real menu scene: the child's taps are the switch and never reach the
// scene, while what is for grown-ups (their corner's button, their panels, the privacy
// question) stays theirs.
#include "game/guide/switch_access.h"

#include <gtest/gtest.h>

#include "game/state/access_settings.h"
#include "tests/support/game_world.h"

namespace {

using engine::KeyEvent;
using engine::PointerEvent;
using game::guide::Cover;
using game::guide::SwitchAccess;
using testing_support::GameWorld;

class SwitchOverTheMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        gw.store().set(game::kSwitchKey, 1);
        gw.store().set("privacy", 1);
        gw.load("MainMenu");
        for (int i = 0; i < 90; ++i) step();  // the play button has rolled in
    }
    // One frame as the executable runs it: switch play first, then the scene.
    std::vector<PointerEvent> step(std::vector<PointerEvent> events = {},
                                   std::vector<KeyEvent> keys = {}) {
        access.update(gw.world(), keys, events, cover);
        gw.frames(1, events);
        return events;
    }
    int chooses() const {
        int n = 0;
        for (const auto& e : gw.eventsOf("switch"))
            if (e["action"] == "choose") ++n;
        return n;
    }

    GameWorld gw;
    SwitchAccess access;
    Cover cover;
};

TEST_F(SwitchOverTheMenu, ATapAnywhereIsThePressNotATapOnWhatIsThere) {
    ASSERT_EQ(access.highlighted(), "play");
    const engine::Vec2 rate = gw.screenPointOf("rateus"), play = gw.screenPointOf("play");
    // In its place the scene gets the press of the move being played.
    const auto out = step({{PointerEvent::Type::Down, rate.x, rate.y}});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].x, play.x, 1);
    EXPECT_NEAR(out[0].y, play.y, 1);
    EXPECT_EQ(chooses(), 1);
    for (int i = 0; i < 30; ++i) step({{PointerEvent::Type::Up, rate.x, rate.y}});
    // The highlighted button was played, not the one under the finger.
    ASSERT_FALSE(gw.eventsOf("tap").empty());
    EXPECT_EQ(gw.eventsOf("tap")[0]["object"], "play");
}

// The first run's privacy question is the grown-up's: in switch play, two-switch play and
// keyboard play alike no press answers it and nothing is highlighted on it, and a real tap on
// one of its buttons reaches the scene as it is.
TEST(SwitchAtThePrivacyQuestion, OnlyARealTapOnItsButtonsAnswersIt) {
    struct Case {
        const char* mode;
        int switches;
        std::vector<KeyEvent::Key> keys;
    };
    const std::vector<Case> cases = {
        {"one switch", 1, {KeyEvent::Key::Space, KeyEvent::Key::Enter}},
        {"two switches", 2, {KeyEvent::Key::Space, KeyEvent::Key::Enter}},
        {"keyboard", 0, {KeyEvent::Key::Tab, KeyEvent::Key::Enter, KeyEvent::Key::Space}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        GameWorld gw;
        gw.store().set(game::kSwitchKey, c.switches);
        gw.load("MainMenu");
        SwitchAccess access;
        Cover cover;
        auto step = [&](std::vector<PointerEvent> events, std::vector<KeyEvent> keys = {}) {
            access.update(gw.world(), keys, events, cover);
            gw.frames(1, events);
            return events;
        };
        for (int i = 0; i < 60; ++i) step({});  // the question has come in
        ASSERT_TRUE(gw.world().exists("privacyno"));
        // A child presses every key again and again, and taps beside the buttons.
        for (int round = 0; round < 20; ++round) {
            for (KeyEvent::Key key : c.keys) {
                step({}, {{key}});
                step({}, {{key, false}});
            }
            EXPECT_EQ(step({{PointerEvent::Type::Down, 100, 700}}).size(), 1u)
                << "the tap reaches the scene as it is";
            step({{PointerEvent::Type::Up, 100, 700}});
        }
        EXPECT_FALSE(access.highlightShown());
        EXPECT_TRUE(gw.eventsOf("switch").empty());
        EXPECT_EQ(gw.store().get("privacy"), std::nullopt) << "the question is still up";

        const engine::Vec2 no = gw.screenPointOf("privacyno");
        step({{PointerEvent::Type::Down, no.x, no.y}});
        step({{PointerEvent::Type::Up, no.x, no.y}});
        ASSERT_FALSE(gw.eventsOf("tap").empty());
        EXPECT_EQ(gw.eventsOf("tap").back()["object"], "privacyno");
        EXPECT_EQ(gw.store().get("privacy"), 1);
    }
}

TEST_F(SwitchOverTheMenu, WhatIsForGrownUpsIsLeftToThem) {
    cover.forGrownUps = [](engine::Vec2 p) { return p.x < 150 && p.y < 150; };
    const auto down = step({{PointerEvent::Type::Down, 60, 60}});
    const auto move = step({{PointerEvent::Type::Move, 400, 400}});  // wherever it goes
    const auto up = step({{PointerEvent::Type::Up, 400, 400}});
    EXPECT_EQ(down.size() + move.size() + up.size(), 3u) << "the grown-up's press went through";
    EXPECT_EQ(chooses(), 0);

    cover.grownUps = true;  // their panel is up: neither keys nor taps are the switch's
    EXPECT_EQ(step({{PointerEvent::Type::Down, 600, 400}}, {{KeyEvent::Key::Space}}).size(), 1u);
    step({{PointerEvent::Type::Up, 600, 400}});
    EXPECT_EQ(chooses(), 0);
    EXPECT_FALSE(access.highlightShown());
}

}  // namespace
