// The helping hand in the real scenes, stepped as the executable steps it: the hand hears each
// frame's pointer events first, then the world runs. A child who cannot read follows it alone.
#include "game/guide/hand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "game/guide/next_move.h"
#include "game/state/access_settings.h"
#include "game/state/general_script.h"
#include "platform/input/pointer_router.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "tests/support/game_world.h"
#include "tests/unit/ads/ad_test_world.h"

namespace {

using engine::PointerEvent;
using engine::TraceEvent;
using engine::Vec2;
using game::guide::Hand;
using testing_support::GameWorld;
using Events = std::vector<PointerEvent>;

constexpr double kFrame = 1.0 / 60.0;

// A finger that knows nothing of the game: it only sees what the trace says the hand did, and
// does the same where the hand did it.
class Child {
  public:
    explicit Child(GameWorld& gw) : gw_(gw) {}

    // One frame: the hand first, then the game; `covered` as an advert would say.
    void frame(Events events = {}, bool covered = false) {
        if (!events.empty()) lastTouch_ = gw_.world().time();
        hand_.update(gw_.world(), events, covered);
        noteTheStage();
        engine::stepWithPointer(gw_.world(), kFrame, events);
    }
    void idle(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) frame();
    }

    // The next "shown" hint from now on, within `seconds` of idling; it stops at the frame the
    // hint appeared in.
    std::optional<TraceEvent> waitForHint(double seconds) {
        const double until = gw_.world().time() + seconds;
        while (gw_.world().time() < until) {
            frame();
            if (auto hint = newHint("shown")) return hint;
        }
        return std::nullopt;
    }
    std::optional<TraceEvent> newHint(const std::string& action) {
        const auto& all = gw_.events();
        for (; seen_ < all.size(); ++seen_) {
            const TraceEvent& e = all[seen_];
            if (e.value("ev", "") == "hint" && e.value("action", "") == action) {
                ++seen_;
                return e;
            }
        }
        return std::nullopt;
    }

    // The gesture the hint showed, at the points it showed.
    void repeat(const TraceEvent& hint) {
        const Vec2 from{hint["from"][0].get<float>(), hint["from"][1].get<float>()};
        const std::string gesture = hint["gesture"];
        frame({{PointerEvent::Type::Down, from.x, from.y}});
        if (gesture == "drag") {
            const Vec2 to{hint["to"][0].get<float>(), hint["to"][1].get<float>()};
            for (int i = 1; i <= 12; ++i) {
                const float k = static_cast<float>(i) / 12.0f;
                frame({{PointerEvent::Type::Move, from.x + (to.x - from.x) * k,
                        from.y + (to.y - from.y) * k}});
            }
            frame();
            frame({{PointerEvent::Type::Up, to.x, to.y}});
            return;
        }
        if (gesture == "hold")
            for (int i = 0; i < static_cast<int>(hint["seconds"].get<double>() * 60); ++i)
                frame({{PointerEvent::Type::Move, from.x, from.y}});
        frame({{PointerEvent::Type::Up, from.x, from.y}});
    }
    // The child's own choice, made without the hand.
    void drag(const std::string& item, const std::string& target) {
        TraceEvent made{{"gesture", "drag"}};
        const Vec2 from = gw_.screenPointOf(item), to = gw_.screenPointOf(target);
        made["from"] = {from.x, from.y};
        made["to"] = {to.x, to.y};
        repeat(made);
    }

    double lastTouch() const { return lastTouch_; }
    const Hand& hand() const { return hand_; }
    // What the stage offered the hand, each time it changed, for a failure to say why the
    // hand waited.
    const std::string& story() const { return story_; }

  private:
    void noteTheStage() {
        const engine::World& w = gw_.world();
        const game::guide::Stage stage = game::guide::nextMove(w, {});
        std::string now = stage.move ? stage.move->item : "waiting for " + stage.waitingFor;
        engine::Vec2 at;  // to the nearest ten pixels: the pieces' sway is not news
        if (stage.move && game::guide::pressPointOf(w, stage.move->item, at))
            now += " near " + std::to_string(std::lround(at.x / 10) * 10) + "," +
                   std::to_string(std::lround(at.y / 10) * 10);
        if (now == lastStage_) return;
        lastStage_ = now;
        story_ += "\n  t=" + std::to_string(w.time()) + " " + now;
    }

    GameWorld& gw_;
    Hand hand_;
    std::size_t seen_ = 0;
    double lastTouch_ = 0;
    std::string story_, lastStage_;
};

// The selection pieces of each fruit and the first one a child picks by itself.
struct FruitChoice {
    const char* fruit;
    const char* firstPiece;
};

class FollowingTheHand : public ::testing::TestWithParam<FruitChoice> {};

// From the splash to the main menu again with no touch but the first fruit piece: at every
// stage the hand shows up after the idle time, where the thing to press lies still, and doing
// what it showed is always right.
TEST_P(FollowingTheHand, FinishesAWholeRound) {
    GameWorld gw;
    gw.store().set("privacy", 1);  // a grown-up answered the prompt on an earlier day
    gw.load("Splash");
    Child child(gw);
    engine::World& w = gw.world();
    bool chose = false, leftTopping = false;
    int hints = 0;
    std::vector<std::string> gestures;
    while (!leftTopping) {
        if (!chose && w.sceneName() == "SelectionScene" && w.exists(GetParam().firstPiece) &&
            game::guide::isPressable(w, GetParam().firstPiece)) {
            child.idle(0.5);
            child.drag(GetParam().firstPiece, std::string("bowl") + GetParam().firstPiece);
            chose = true;
        }
        const std::string scene = w.sceneName();
        const double touched = child.lastTouch();
        auto hint = child.waitForHint(40);
        ASSERT_TRUE(hint) << "no hand in \"" << scene << "\" after " << hints << " hints";
        ++hints;
        SCOPED_TRACE(hint->dump());
        EXPECT_GE(w.time() - touched, Hand::kIdleSeconds - 1e-6);
        // The hand is where its item is now.
        const Vec2 at = gw.screenPointOf((*hint)["item"]);
        EXPECT_NEAR(at.x, (*hint)["from"][0].get<float>(), 0.1);
        EXPECT_NEAR(at.y, (*hint)["from"][1].get<float>(), 0.1);
        gestures.push_back((*hint)["gesture"]);
        child.repeat(*hint);
        if (scene == "Topping" && (*hint)["item"] == "Replay") {
            child.idle(0.5);
            leftTopping = true;
        }
        ASSERT_LT(hints, 60) << "the hand goes round in circles";
    }
    EXPECT_EQ(w.sceneName(), "MainMenu");
    EXPECT_EQ(gw.state().selecteditem.get(), GetParam().fruit);
    EXPECT_NE(std::find(gestures.begin(), gestures.end(), "hold"), gestures.end());
    EXPECT_TRUE(gw.eventsOf("handler_ended").empty());
}

INSTANTIATE_TEST_SUITE_P(
    EachFruit, FollowingTheHand,
    ::testing::Values(FruitChoice{"stawberry", "stawberry2"}, FruitChoice{"cherry", "cherry"},
                      FruitChoice{"banana", "banana1"}, FruitChoice{"mango", "mango"},
                      FruitChoice{"grapes", "graphes1"}, FruitChoice{"mulberry", "mulberry"}),
    [](const auto& param) { return std::string(param.param.fruit); });

TEST(Hand, GoesAtOnceOnATouchAndWaitsTheWholeIdleTimeAgain) {
    GameWorld gw;
    gw.load("SelectionScene");
    Child child(gw);
    auto first = child.waitForHint(Hand::kIdleSeconds + 0.5);
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["gesture"], "drag");
    EXPECT_EQ((*first)["item"], "stawberry1");
    EXPECT_EQ((*first)["target"], "bowlstawberry1");
    child.idle(0.6);  // it has come down and is pressing

    // A touch anywhere, even where nothing answers, hides it in that very frame.
    child.frame({{PointerEvent::Type::Down, 667, 700}});
    EXPECT_FALSE(child.hand().showing());
    auto hidden = child.newHint("hidden");
    ASSERT_TRUE(hidden);
    EXPECT_EQ((*hidden)["reason"], "touch");
    EXPECT_NEAR((*hidden)["t"].get<double>(), gw.world().time() - kFrame, 1e-3);
    engine::DrawList list;
    child.hand().draw(list);
    EXPECT_TRUE(list.commands.empty());

    // A finger left on the screen keeps it away; from the release on, the full wait again.
    child.idle(Hand::kIdleSeconds + 1);
    EXPECT_FALSE(child.newHint("shown"));
    child.frame({{PointerEvent::Type::Up, 667, 700}});
    const double released = gw.world().time();
    auto again = child.waitForHint(Hand::kIdleSeconds + 0.5);
    ASSERT_TRUE(again);
    EXPECT_NEAR(gw.world().time() - released, Hand::kIdleSeconds, 2 * kFrame);
}

TEST(Hand, RepeatsAfterAPauseALittleLargerUntilTouched) {
    GameWorld gw;
    gw.load("SelectionScene");
    Child child(gw);
    ASSERT_TRUE(child.waitForHint(Hand::kIdleSeconds + 0.5));
    engine::DrawList first;
    child.idle(0.2);
    child.hand().draw(first);
    const double shown = gw.world().time() - 0.2;
    auto faded = child.newHint("hidden");
    for (int i = 0; i < 600 && !faded; ++i) {
        child.frame();
        faded = child.newHint("hidden");
    }
    ASSERT_TRUE(faded);
    EXPECT_EQ((*faded)["reason"], "faded");
    EXPECT_NEAR(gw.world().time() - shown, child.hand().showingSeconds(), 2 * kFrame);
    auto second = child.waitForHint(Hand::kPauseSeconds + 0.5);
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)["showing"], 2);
    engine::DrawList larger;
    child.idle(0.2);
    child.hand().draw(larger);
    ASSERT_EQ(first.commands.size(), 1u);
    ASSERT_EQ(larger.commands.size(), 1u);
    EXPECT_EQ(first.commands[0].picture, Hand::kPicture);
    EXPECT_NEAR(larger.commands[0].width / first.commands[0].width, Hand::kRepeatScale, 1e-3);
    EXPECT_EQ(gw.eventsOf("press").size(), 0u) << "the hand never pressed anything itself";
    EXPECT_EQ(gw.state().stawberrycount.get(), 0);
}

// Over an item low on the screen the hand would hang below its edge; it comes from above.
TEST(Hand, StaysOnTheScreenWhereverItPoints) {
    struct Case {
        const char* scene;
        const char* fruit;
        float rotation;
    };
    for (const Case& c :
         {Case{"SelectionScene", "stawberry", 0}, Case{"CuttingScene", "cherry", 180}}) {
        SCOPED_TRACE(c.scene);
        GameWorld gw;
        gw.state().selecteditem = std::string(c.fruit);
        gw.load(c.scene);
        Child child(gw);
        auto hint = child.waitForHint(Hand::kIdleSeconds + 3);
        ASSERT_TRUE(hint);
        child.idle(0.5);  // come down and pressing on the item
        engine::DrawList list;
        child.hand().draw(list);
        // The hand itself is drawn last, over the copy of what it carries.
        ASSERT_FALSE(list.commands.empty());
        const engine::DrawCommand& d = list.commands.back();
        EXPECT_EQ(d.picture, Hand::kPicture);
        EXPECT_EQ(d.rotationDeg, c.rotation);
        EXPECT_GE(d.centerY - d.height / 2, 0);
        EXPECT_LE(d.centerY + d.height / 2, 750);
        const float x = (*hint)["from"][0], y = (*hint)["from"][1];
        EXPECT_LE(std::abs(x - d.centerX), d.width / 2);
        EXPECT_LE(std::abs(y - d.centerY), d.height / 2);
    }
}

// The privacy question is for a grown-up: no hand while it is up, and the hand for the play
// button once it has been answered.
TEST(Hand, NeverDuringThePrivacyPrompt) {
    GameWorld gw;
    gw.load("MainMenu");
    Child child(gw);
    child.idle(0.5);
    ASSERT_TRUE(game::guide::isPressable(gw.world(), "privacyno"));
    EXPECT_FALSE(child.waitForHint(3 * Hand::kIdleSeconds));
    child.drag("privacyno", "privacyno");
    auto play = child.waitForHint(Hand::kIdleSeconds + 3);
    ASSERT_TRUE(play);
    EXPECT_EQ((*play)["item"], "play");
    EXPECT_EQ((*play)["gesture"], "tap");
}

// An advert over the game: the hand goes the moment it covers the screen and stays away while
// it is up.
TEST(Hand, NeverDuringAnAdvert) {
    ads_test::AdTestWorld w;
    w.load("SelectionScene");
    Child child(w.game);
    auto ad = w.ads().makeInterstitial("unit");
    ad->loadAd({});
    w.seconds(2);
    ASSERT_TRUE(child.waitForHint(Hand::kIdleSeconds + 3)) << child.story();
    ad->show();
    w.frames(1);
    ASSERT_TRUE(w.ads().interstitialShowing());
    child.frame({}, w.ads().interstitialShowing());
    auto hidden = child.newHint("hidden");
    ASSERT_TRUE(hidden);
    EXPECT_EQ((*hidden)["reason"], "covered");
    for (int i = 0; i < 60 * 3 * Hand::kIdleSeconds; ++i) child.frame({}, true);
    EXPECT_FALSE(child.newHint("shown"));
}

// The hand leans to the first of every choice, but once the child has chosen otherwise it
// shows what that choice leads to.
TEST(Hand, FollowsTheChildsOwnChoice) {
    struct Case {
        const char* scene;
        std::vector<std::pair<const char*, const char*>> sets;
        const char* chosen;
        const char* shown;
    };
    const Case cases[] = {
        {"Topping", {{"selecteditem", "banana"}, {"glass", "glass3"}}, "Icecream", "Cream1"},
        {"SelectionScene", {}, "mango1", "mango"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + ", chosen " + c.chosen);
        GameWorld gw;
        for (const auto& [field, value] : c.sets)
            ASSERT_TRUE(gw.state().setFromText(field, value)) << field;
        gw.load(c.scene);
        Child child(gw);
        auto first = child.waitForHint(Hand::kIdleSeconds + 3);
        ASSERT_TRUE(first);
        if (std::string(c.scene) == "SelectionScene")
            child.drag(c.chosen, std::string("bowl") + c.chosen);
        else
            child.drag(c.chosen, c.chosen);
        auto next = child.waitForHint(Hand::kIdleSeconds + 3);
        ASSERT_TRUE(next);
        EXPECT_EQ((*next)["item"], c.shown);
    }
}

// Something on its way (here a piece pushed along by hand, as a slide would) is not a stage
// that waits: the idle time starts once it has come to rest.
TEST(Hand, WaitsForWhatMovesToComeToRest) {
    GameWorld gw;
    gw.load("SelectionScene");
    Child child(gw);
    engine::GameObject& piece = gw.find("stawberry1");
    for (int i = 0; i < 60 * 4; ++i) {
        const engine::Vec3 p = piece.localPosition();
        piece.setLocalPosition({p.x + (i < 120 ? 1.5f : -1.5f), p.y, p.z});
        child.frame();
    }
    EXPECT_FALSE(child.newHint("shown")) << "not while it moved";
    const double stopped = gw.world().time();
    auto hint = child.waitForHint(Hand::kIdleSeconds + 0.5);
    ASSERT_TRUE(hint);
    EXPECT_EQ((*hint)["item"], "stawberry1");
    EXPECT_GE(gw.world().time() - stopped, Hand::kIdleSeconds - Hand::kStillPixels / 90.0);
}

}  // namespace

namespace {

// Where the hand draws a faint copy of the dragged piece's picture, or nothing.
std::optional<engine::DrawCommand> carriedCopy(const Hand& hand, const std::string& picture) {
    engine::DrawList list;
    hand.draw(list);
    for (const auto& c : list.commands)
        if (c.picture == picture && c.color.a < 1) return c;
    return std::nullopt;
}

}  // namespace

// A toddler may not connect a finger sliding away with the piece it started on: the finger
// carries a faint copy from the piece to the bowl, and the piece itself stays put.
TEST(Hand, CarriesAFaintCopyOfWhatItDragsWhileTheItemStaysWhereItIs) {
    GameWorld gw;
    gw.load("SelectionScene");
    Child child(gw);
    ASSERT_TRUE(child.waitForHint(Hand::kIdleSeconds + 0.5));
    const std::string picture = imageOf(gw.find("stawberry1")).picture;
    const Vec2 piece = gw.screenPointOf("stawberry1"), bowl = gw.screenPointOf("bowlstawberry1");
    EXPECT_FALSE(carriedCopy(child.hand(), picture)) << "nothing is carried before the press";
    child.idle(0.6);  // pressed, not yet moving
    auto start = carriedCopy(child.hand(), picture);
    ASSERT_TRUE(start);
    EXPECT_NEAR(start->centerX, piece.x, 12);
    EXPECT_LE(start->color.a, Hand::kCopyAlpha + 1e-4f);
    child.idle(1.3);  // at the bowl
    auto end = carriedCopy(child.hand(), picture);
    ASSERT_TRUE(end);
    EXPECT_NEAR(end->centerX, bowl.x, 12);
    EXPECT_NEAR(end->centerY, bowl.y, 12);
    EXPECT_NEAR(gw.screenPointOf("stawberry1").x, piece.x, 12) << "the piece did not move";
    child.idle(1.0);  // lifted and faded
    EXPECT_FALSE(carriedCopy(child.hand(), picture));
}

// Where taps drink, the hand shows a tap on the glass, not a hold; and the child who taps as
// shown, again and again, drinks it.
TEST(Hand, ShowsTapsOnTheGlassWhereTapsDrink) {
    for (const bool taps : {false, true}) {
        SCOPED_TRACE(taps ? "tap drinking" : "holding");
        GameWorld gw(testing_support::standInScene("MainMenu"));
        if (taps) gw.store().set(game::kTapDrinkKey, 1);
        gw.state().selecteditem = std::string("mango");
        gw.state().glass = std::string("glass1");
        gw.load("Topping");
        gw.seconds(1.1);
        gw.tap("Biscuit");
        gw.seconds(1.1);
        gw.tap("Biscuit2");
        gw.seconds(2.1);
        gw.tap("Straw3");
        Child child(gw);
        auto hint = child.waitForHint(Hand::kIdleSeconds + 2);
        ASSERT_TRUE(hint);
        EXPECT_EQ((*hint)["item"], "glass1back");
        EXPECT_EQ((*hint)["gesture"], taps ? "tap" : "hold");
        if (!taps) continue;
        for (int i = 0; i < 30 && gw.active("GlassArrow"); ++i) {
            child.repeat(*hint);
            child.idle(0.1);
        }
        EXPECT_FALSE(gw.active("GlassArrow")) << "the glass is empty";
    }
}
