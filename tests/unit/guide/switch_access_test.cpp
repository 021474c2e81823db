// Switch play over the real menu scene: the child's taps are the switch and never reach the
// scene, while what is for grown-ups (their corner's button, their panels) stays theirs.
#include "game/guide/switch_access.h"

#include <gtest/gtest.h>

#include "game/flow/access_settings.h"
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
        gw.load("MainMenu");
        for (int i = 0; i < 60; ++i) step();  // the question has come in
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
    ASSERT_EQ(access.highlighted(), "privacyno");
    const engine::Vec2 yes = gw.screenPointOf("privacyyes"), no = gw.screenPointOf("privacyno");
    // In its place the scene gets the press of the move being played.
    const auto out = step({{PointerEvent::Type::Down, yes.x, yes.y}});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].x, no.x, 1);
    EXPECT_NEAR(out[0].y, no.y, 1);
    EXPECT_EQ(chooses(), 1);
    for (int i = 0; i < 30; ++i) step({{PointerEvent::Type::Up, yes.x, yes.y}});
    // The highlighted answer was played, not the one under the finger.
    ASSERT_FALSE(gw.eventsOf("tap").empty());
    EXPECT_EQ(gw.eventsOf("tap")[0]["object"], "privacyno");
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
