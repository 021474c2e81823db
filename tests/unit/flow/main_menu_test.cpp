// The main menu as a child and a parent meet it: the privacy prompt on a first run, the menu
// sliding in afterwards, the buttons waking when the play button has arrived, the jug's juice
// sloshing, and the store-page and privacy-policy buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/flow/store_pages.h"
#include "platform/i18n/catalogue.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tests/unit/flow/menu_test_scenes.h"

namespace {

using ads_test::AdTestWorld;
using flow_test::stubNextScene;

struct Menu : AdTestWorld {
    Menu() : AdTestWorld(stubNextScene()) {}

    // A grown-up answered the prompt on an earlier run.
    void answeredBefore() { game.store().set("privacy", 1); }

    engine::Vec3 local(const std::string& name) { return game.any(name)->localPosition(); }
    // Handlers that reached for the grown-ups' gate, which this world does not have.
    std::size_t gateAsked() {
        std::size_t n = 0;
        for (const auto& e : game.eventsOf("handler_ended")) n += e["missing"] == "grown-ups' gate";
        return n;
    }
    bool buttonOn(const std::string& name) { return buttonOf(*game.any(name)).enabled(); }
    std::vector<std::string> hiddenLayers() {
        std::vector<std::string> hidden;
        for (const char* layer : {"juice2", "juice3", "juice4", "juice5"})
            if (!imageOf(*game.any(layer)).enabled()) hidden.emplace_back(layer);
        return hidden;
    }
};

TEST(MainMenu, FirstRunShowsThePromptAndNothingElseMoves) {
    Menu m;
    m.load("MainMenu");
    const engine::Vec3 title = m.local("title"), play = m.local("play");
    m.seconds(2);

    EXPECT_TRUE(m.game.active("PrivacyPanel"));
    EXPECT_EQ(m.local("title").y, title.y);
    EXPECT_EQ(m.local("play").x, play.x);
    EXPECT_FALSE(m.buttonOn("play"));
    EXPECT_FALSE(m.buttonOn("rateus"));
    EXPECT_FALSE(m.buttonOn("privacypolicy"));
    EXPECT_TRUE(m.hiddenLayers().empty()) << "the jug picture cycle waits for an answer";
    EXPECT_TRUE(m.ad("banner_request").empty());
    EXPECT_FALSE(m.game.store().get("privacy").has_value());
    EXPECT_FALSE(m.world().multiTouch());
}

TEST(MainMenu, EitherAnswerIsRememberedAndStartsTheMenuWithoutABanner) {
    struct Case {
        const char* button;
        bool opensPolicy;
    };
    for (const Case c : {Case{"privacyyes", true}, Case{"privacyno", false}}) {
        SCOPED_TRACE(c.button);
        Menu m;
        m.load("MainMenu");
        m.frames(2);
        m.tap(c.button);

        EXPECT_EQ(m.game.store().get("privacy"), 1);
        EXPECT_FALSE(m.game.active("PrivacyPanel"));
        // This world has no grown-ups' gate: the answer is kept all the same, and the page
        // that yes asks the gate for stays shut.
        EXPECT_TRUE(m.game.browser().opened().empty());
        EXPECT_EQ(m.gateAsked(), c.opensPolicy ? 1u : 0u);

        m.seconds(1.1);
        EXPECT_FLOAT_EQ(m.local("title").y, 78);
        EXPECT_FLOAT_EQ(m.local("play").x, 38);
        EXPECT_TRUE(m.buttonOn("play"));
        EXPECT_TRUE(m.ad("banner_request").empty()) << "the answering run shows no banner";

        // The next start of the game goes straight to the menu, banner and all.
        m.laterRun();
        m.load("MainMenu");
        m.frames(1);
        EXPECT_FALSE(m.game.active("PrivacyPanel"));
        EXPECT_EQ(m.ad("banner_request").size(), 1u);
    }
}

// In Arabic and Hebrew the prompt's card reads from the right: its places left for right ("yes"
// on the right, the header's badge too) and its pictures turned over, but for the tick, which
// keeps its shape, and still answered where they are drawn. It follows the language shown,
// which a page may receive after the start.
TEST(MainMenu, InALanguageWrittenFromTheRightThePromptIsMirrored) {
    struct Seen {
        float yes, no, heading, tick;
        bool cardMirrored, yesMirrored, tickMirrored;
    };
    auto seen = [](Menu& m) {
        return Seen{m.game.any("privacyyes")->position().x,
                    m.game.any("privacyno")->position().x,
                    m.game.any("privacyheading")->position().x,
                    m.game.any("privacyyestick")->position().x,
                    imageOf(*m.game.any("privacycard")).mirrored,
                    imageOf(*m.game.any("privacyyes")).mirrored,
                    imageOf(*m.game.any("privacyyestick")).mirrored};
    };
    Menu m;
    m.load("MainMenu");
    m.frames(2);
    const Seen en = seen(m);
    EXPECT_LT(en.yes, en.no);
    EXPECT_LT(en.tick, en.yes) << "the tick leads the words";
    EXPECT_FALSE(en.cardMirrored);
    for (const char* language : {"ar", "he", "en"}) {
        SCOPED_TRACE(language);
        engine::showCatalogue(engine::Catalogue(language));
        m.frames(1);
        const Seen now = seen(m);
        const float sign = std::string(language) == "en" ? 1 : -1;
        EXPECT_FLOAT_EQ(now.yes, sign * en.yes);
        EXPECT_FLOAT_EQ(now.no, sign * en.no);
        EXPECT_FLOAT_EQ(now.heading, sign * en.heading);
        EXPECT_FLOAT_EQ(now.tick, sign * en.tick);
        EXPECT_EQ(now.cardMirrored, sign < 0);
        EXPECT_EQ(now.yesMirrored, sign < 0);
        EXPECT_FALSE(now.tickMirrored) << "a tick is no direction";
    }
    engine::showCatalogue(engine::Catalogue("he"));
    m.frames(1);
    m.tap("privacyno");
    EXPECT_EQ(m.game.store().get("privacy"), 1) << "answered where it is drawn";
    EXPECT_EQ(m.gateAsked(), 0u) << "no, not yes";
    engine::showCatalogue(engine::Catalogue());
}

TEST(MainMenu, LeavingWithoutAnAnswerAsksAgainNextTime) {
    Menu m;
    m.load("MainMenu");
    m.seconds(1);
    m.laterRun();
    m.load("MainMenu");
    m.frames(1);
    EXPECT_TRUE(m.game.active("PrivacyPanel"));
}

TEST(MainMenu, ALaterRunSlidesInAndAsksForAChildSafeBannerAtOnce) {
    Menu m;
    m.answeredBefore();
    m.load("MainMenu");
    const float titleFrom = m.local("title").y, playFrom = m.local("play").x;
    m.frames(1);

    EXPECT_FALSE(m.game.active("PrivacyPanel"));
    EXPECT_EQ(m.hiddenLayers(), std::vector<std::string>{"juice5"});
    const auto banners = m.ad("banner_request");
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]["unit"], "ca-app-pub-3940256099942544/6300978111")
        << "the scene content asks for test mode";
    EXPECT_EQ(banners[0]["size"], "smart_banner");
    EXPECT_EQ(banners[0]["position"], "top");
    const auto& request = banners[0]["request"];
    EXPECT_EQ(request["test_devices"], nlohmann::ordered_json::array({"SIMULATOR"}));
    EXPECT_EQ(request["keywords"], nlohmann::ordered_json::array({"game"}));
    EXPECT_EQ(request["child_directed"], true);
    EXPECT_FALSE(request.contains("gender"));

    m.seconds(0.5);
    EXPECT_LT(m.local("title").y, titleFrom);
    EXPECT_GT(m.local("title").y, 78);
    EXPECT_LT(m.local("play").x, playFrom);
    EXPECT_GT(m.local("play").x, 38);
    m.seconds(0.6);
    EXPECT_FLOAT_EQ(m.local("title").y, 78);
    EXPECT_FLOAT_EQ(m.local("play").x, 38);
    m.seconds(0.5);
    EXPECT_EQ(m.ads().bannersShowing(), 1u);
}

TEST(MainMenu, ButtonsWakeTogetherWhenThePlayButtonHasArrived) {
    Menu m;
    m.answeredBefore();
    m.load("MainMenu");
    m.seconds(0.9);

    EXPECT_FALSE(m.buttonOn("play"));
    EXPECT_FALSE(m.buttonOn("rateus"));
    EXPECT_FALSE(m.buttonOn("privacypolicy"));
    // Still rolling in: a tap where it is reaches nothing.
    m.tap("play");
    m.frames(1);
    EXPECT_EQ(m.world().sceneName(), "MainMenu");
    EXPECT_TRUE(m.game.eventsOf("tap").empty());

    std::uint64_t arrived = 0;
    for (int i = 0; i < 30 && !arrived; ++i) {
        m.frames(1);
        if (m.buttonOn("play")) arrived = m.world().frame();
    }
    ASSERT_NE(arrived, 0u);
    EXPECT_TRUE(m.buttonOn("rateus"));
    EXPECT_TRUE(m.buttonOn("privacypolicy"));
    bool jingle = false;
    for (const auto& e : m.game.eventsOf("sound"))
        if (e["object"] == "play1" && e["action"] == "play") jingle = e["frame"] == arrived;
    EXPECT_TRUE(jingle) << "the arrival jingle plays in the frame the buttons wake";

    engine::GameObject* music = m.game.any("bgsound");
    m.tap("play");
    m.frames(1);
    EXPECT_EQ(m.world().sceneName(), "SelectionScene");
    EXPECT_EQ(m.game.any("bgsound"), music) << "the music came along";
    bool pressSound = false;
    for (const auto& e : m.game.eventsOf("sound")) pressSound = pressSound || e["object"] == "play";
    EXPECT_TRUE(pressSound);
}

TEST(MainMenu, TheJugHidesOneLayerAtATimeInTurnAndStartsOverOnReturn) {
    Menu m;
    m.answeredBefore();
    m.load("MainMenu");
    m.frames(1);  // the scene start: the first step
    m.frames(6);  // halfway to the second
    const std::vector<std::string> expected = {"juice5", "juice2", "juice3", "juice4",
                                               "juice5", "juice2", "juice3", "juice4"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto hidden = m.hiddenLayers();
        if (i >= 1) {
            ASSERT_EQ(hidden.size(), 1u) << "step " << i;
            EXPECT_EQ(hidden[0], expected[i]) << "step " << i;
        } else {
            EXPECT_EQ(hidden, std::vector<std::string>{expected[0]});
        }
        m.frames(12);
    }

    // Away and back: the new menu starts its cycle from the first step.
    m.world().loadScene("SelectionScene");
    m.frames(30);
    m.world().loadScene("MainMenu");
    m.frames(2);
    EXPECT_EQ(m.hiddenLayers(), std::vector<std::string>{"juice5"});
    m.frames(12);
    EXPECT_EQ(m.hiddenLayers(), std::vector<std::string>{"juice2"});
}

// Which page each button asks for, and that a grown-up passing opens it, is the grown-ups'
// tests' business; here, without a gate, no tap opens anything.
TEST(MainMenu, RateUsAndPrivacyPolicyAskTheGateAndChangeNothingElse) {
    Menu m;
    m.answeredBefore();
    m.load("MainMenu");
    m.seconds(1.2);

    m.tap("rateus");
    m.tap("privacypolicy");
    m.tap("grownupscorner");
    m.frames(1);
    EXPECT_TRUE(m.game.browser().opened().empty());
    EXPECT_EQ(m.gateAsked(), 3u);
    EXPECT_NE(game::storePageAddress().find("showAllReviews=true"), std::string::npos);
    EXPECT_EQ(m.world().sceneName(), "MainMenu");
    EXPECT_FALSE(m.game.active("PrivacyPanel"));
    EXPECT_TRUE(m.buttonOn("play"));
}

TEST(MainMenu, ADamagedStoreFileIsAFirstRunAndTheAnswerRepairsIt) {
    Menu m;
    std::ofstream(m.game.prefsFile()) << "{\"privacy\": tru";
    m.laterRun();
    m.load("MainMenu");
    m.frames(2);
    EXPECT_TRUE(m.game.active("PrivacyPanel"));

    m.tap("privacyno");
    std::ifstream in(m.game.prefsFile());
    const auto saved = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(saved.is_discarded()) << "the file is whole again";
    EXPECT_EQ(saved.value("privacy", 0), 1);

    m.laterRun();
    m.load("MainMenu");
    m.frames(1);
    EXPECT_FALSE(m.game.active("PrivacyPanel"));
}

}  // namespace
