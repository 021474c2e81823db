// The bowl's drop rule: what a contact with a bowl target does, by stage and by item.
#include <optional>

#include "tests/unit/selection/selection_fixture.h"

namespace selection_test {

namespace {

// Holds a piece over the bowl with its target armed by hand, as the press rule would have.
void holdOverBowlWithTargetArmed(SelectionWorld& s, const std::string& piece) {
    s.game.press(piece);
    colliderOf(s.any("bowl" + piece)).setEnabled(true);
    s.game.moveTo("bowl" + piece);
    s.game.frames(1);
}

}  // namespace

class BowlDropOutsideItsStage : public ::testing::TestWithParam<std::optional<std::string>> {};

TEST_P(BowlDropOutsideItsStage, AContactDoesNothing) {
    SelectionWorld s;
    s.game.state().level = GetParam();
    holdOverBowlWithTargetArmed(s, "cherry");
    ASSERT_EQ(s.game.eventsOf("contact").size(), 1u) << "the contact itself does happen";
    EXPECT_TRUE(s.present("cherry"));
    EXPECT_LT(s.alpha("bowlcherry"), 1.0f);
    EXPECT_TRUE(s.colliderOn("bowlcherry"));
    EXPECT_EQ(s.otheritemcount(), 0);
    EXPECT_TRUE(s.present("bowlmango"));
}

INSTANTIATE_TEST_SUITE_P(Stages, BowlDropOutsideItsStage,
                         ::testing::Values(std::optional<std::string>("topping"),
                                           std::optional<std::string>("selectionscene"),
                                           std::optional<std::string>()),
                         [](const auto& stage) {
                             return stage.param ? *stage.param : std::string("NoStage");
                         });

TEST(BowlDropRule, ShowsThePieceInTheBowlAndClosesTheTargetSoItCannotLandTwice) {
    SelectionWorld s;
    holdOverBowlWithTargetArmed(s, "stawberry2");
    EXPECT_EQ(s.alpha("bowlstawberry2"), 1.0f);
    EXPECT_FALSE(s.colliderOn("bowlstawberry2"));
    EXPECT_EQ(s.stawberrycount(), 1);
    // The target's own sound, then the count: the picture is in before the bookkeeping runs.
    bool soundSeen = false;
    for (const auto& e : s.game.events()) {
        if (e.value("ev", "") == "sound" && e.value("object", "") == "bowlstawberry2")
            soundSeen = true;
        if (e.value("ev", "") == "state" && e.value("field", "") == "stawberrycount") {
            EXPECT_TRUE(soundSeen) << "the bowl answered before the piece was counted";
        }
    }
    EXPECT_TRUE(soundSeen);
    // Switching the collider back on while the (now removed) piece overlapped changes nothing.
    colliderOf(s.any("bowlstawberry2")).setEnabled(true);
    s.game.frames(2);
    EXPECT_EQ(s.stawberrycount(), 1);
}

TEST(BowlDropRule, AnItemWithoutATargetOfItsNameHasNoEffect) {
    SelectionWorld s;
    // The second mango's own target is gone; it enters the first mango's target instead.
    s.game.world().remove(s.any("bowlmango1"));
    s.game.frames(1);
    s.game.press("mango1");
    colliderOf(s.any("bowlmango")).setEnabled(true);
    s.game.moveTo("bowlmango");
    s.game.frames(1);
    const auto ended = s.game.eventsOf("handler_ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]["handler"], "HandleCollision.OnTriggerEnter");
    EXPECT_NE(ended[0]["missing"].get<std::string>().find("bowlmango1"), std::string::npos);
    EXPECT_TRUE(s.present("mango1"));
    EXPECT_LT(s.alpha("bowlmango"), 1.0f);
    EXPECT_TRUE(s.colliderOn("bowlmango"));
    EXPECT_EQ(s.otheritemcount(), 0);
    EXPECT_TRUE(s.game.eventsOf("particles").empty());
}

}  // namespace selection_test
