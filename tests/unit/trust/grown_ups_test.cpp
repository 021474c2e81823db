// Every way out of the game as a child and a grown-up meet it, through the whole game as the
// executable puts it together: a child's tap shows the grown-ups' gate and opens nothing; a
// grown-up who answers opens exactly the page asked for; a wrong answer or a tap beside the card
// opens none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "game/flow/store_pages.h"
#include "game/trust/gate.h"
#include "platform/device/browser.h"
#include "platform/i18n/languages.h"
#include "tests/support/app_session.h"
#include "tests/support/po_catalogue.h"

namespace {

using testing_support::AppSession;

struct Prefs {
    std::filesystem::path file;
    explicit Prefs(const std::string& text) {
        static int counter = 0;
        file = std::filesystem::temp_directory_path() / ("jm-trust-" + std::to_string(::getpid()) +
                                                         "-" + std::to_string(counter++) + ".json");
        std::ofstream(file) << text;
    }
    ~Prefs() {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        std::filesystem::remove(file.string() + ".damaged", ec);
    }
};

std::vector<std::string> pagesOpened(const AppSession& s) {
    std::vector<std::string> pages;
    for (const auto& e : s.events("open_url")) pages.push_back(e["url"]);
    return pages;
}

// What a page the game asks for is opened as: a web address as it is; the policy that ships
// with the game as the file: address of the copy the game reads its own files from.
std::string addressOf(const std::string& page) {
    if (!engine::isShippedPage(page)) return page;
    return engine::fileAddress(std::filesystem::path(JM_SOURCE_CONTENT_DIR) / page);
}

std::string lastGate(const AppSession& s, const char* field) {
    const auto* e = s.last("gate");
    return e ? e->value(field, "") : "";
}

TEST(GrownUpsGate, EveryWayOutOfTheMenuOpensOnlyForAGrownUp) {
    struct Case {
        const char* button;
        const char* prefs;
        const char* forWhat;
        const std::string& page;
        const char* again;  // the same way out once the first tap is gone
    };
    const Case cases[] = {
        {"rateus", R"({"privacy": 1})", "rate us", game::storePageAddress(), "rateus"},
        {"privacypolicy", R"({"privacy": 1})", "privacy policy", game::privacyPolicyAddress(),
         "privacypolicy"},
        // The first run's "yes": the answer is kept at once, only the page waits.
        {"privacyyes", "{}", "privacy policy", game::privacyPolicyAddress(), "privacypolicy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Prefs prefs(c.prefs);
        AppSession s(prefs.file, {"--scene", "MainMenu"});
        s.seconds(1.5);

        // A child taps it, then taps the numbers as they come, wrongly at the third.
        s.tap(c.button);
        EXPECT_EQ(lastGate(s, "action"), "shown");
        EXPECT_EQ(lastGate(s, "for"), c.forWhat);
        if (std::string(c.button) == "privacyyes") {
            EXPECT_EQ(s.events("prefs").back()["value"], 1) << "the answer is stored at once";
            EXPECT_FALSE(s.world().exists("PrivacyPanel"));
        }
        s.answerGate(false);
        EXPECT_EQ(lastGate(s, "action"), "failed");
        EXPECT_EQ(lastGate(s, "reason"), "wrong answer");
        // Straight away again: the gate rests, and any tap closes its note.
        s.seconds(1.2);  // the menu has come in behind the card
        s.tap(c.again);
        EXPECT_EQ(lastGate(s, "action"), "resting");
        s.tapAt(game::trust::Gate::keyCentre(5));
        EXPECT_EQ(lastGate(s, "action"), "closed");

        // After the rest, a tap beside the card leaves the gate.
        s.seconds(game::trust::Gate::kFirstWaitSeconds);
        s.tap(c.again);
        ASSERT_EQ(lastGate(s, "action"), "shown");
        s.tapAt({40, 700});
        EXPECT_EQ(lastGate(s, "action"), "failed");
        EXPECT_EQ(lastGate(s, "reason"), "tap outside");
        EXPECT_TRUE(pagesOpened(s).empty()) << "nothing opened for the child";
        EXPECT_EQ(s.world().sceneName(), "MainMenu");

        // A grown-up reads the question and answers it.
        s.tap(c.again);
        s.answerGate();
        EXPECT_EQ(lastGate(s, "action"), "passed");
        EXPECT_EQ(pagesOpened(s), std::vector<std::string>{addressOf(c.page)});
        EXPECT_EQ(s.world().sceneName(), "MainMenu");
    }
}

// The rest after a wrong answer is kept as the moment it ends, so closing and opening the game
// does not end it; and no stored end (a clock set back, a hand-edited file) shuts a grown-up
// out for longer than the longest rest.
TEST(GrownUpsGate, ItsRestOutlastsARestartAndNoStoredEndStretchesIt) {
    Prefs prefs(R"({"privacy": 1})");
    {
        AppSession s(prefs.file, {"--scene", "MainMenu"});
        s.seconds(1.5);
        s.tap("grownupscorner");
        s.answerGate(false);
        ASSERT_EQ(lastGate(s, "reason"), "wrong answer");
    }
    {
        AppSession s(prefs.file, {"--scene", "MainMenu"});
        s.seconds(1.5);
        s.tap("grownupscorner");
        ASSERT_EQ(lastGate(s, "action"), "resting") << "the next run still rests";
        const double left = s.last("gate")->value("seconds_left", 0.0);
        // A headless run's clock starts at 0 again, so the rest that began 2 s into the last
        // run ends 2 s later in this one.
        EXPECT_GT(left, 0);
        EXPECT_LE(left, game::trust::Gate::kFirstWaitSeconds + 2);
        s.tapAt({40, 700});
        s.seconds(left);
        s.tap("grownupscorner");
        EXPECT_EQ(lastGate(s, "action"), "shown") << "and no longer than the rest";
    }

    struct Case {
        const char* stored;
        double rests;  // seconds from the first tap; 0: the question at once
    };
    const Case cases[] = {
        {"-2147483648", 0}, {"0", 0}, {"1", 0}, {"30", 29}, {"301", 300}, {"2147483647", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs stored(std::string(R"({"privacy": 1, "gaterest": )") + c.stored + "}");
        AppSession s(stored.file, {"--scene", "MainMenu"});
        s.seconds(1.5);
        s.tap("grownupscorner");
        if (c.rests == 0) {
            EXPECT_EQ(lastGate(s, "action"), "shown");
            continue;
        }
        ASSERT_EQ(lastGate(s, "action"), "resting");
        EXPECT_EQ(s.last("gate")->value("seconds_left", 0.0), c.rests);
        s.tapAt({40, 700});
        s.seconds(c.rests - 1);
        s.tap("grownupscorner");
        EXPECT_EQ(lastGate(s, "action"), "resting");
        s.tapAt({40, 700});
        s.seconds(1.1);
        s.tap("grownupscorner");
        EXPECT_EQ(lastGate(s, "action"), "shown");
        std::ifstream in(stored.file);
        EXPECT_LE(nlohmann::json::parse(in).value("gaterest", 0), 302)
            << "the bound is stored too, so the next run keeps to it";
    }
}

TEST(GrownUpsGate, TheGameUnderTheCardHearsNothing) {
    Prefs prefs(R"({"privacy": 1})");
    AppSession s(prefs.file, {"--scene", "MainMenu"});
    s.seconds(1.5);
    s.tap("rateus");
    const engine::Vec2 play = s.pointOf("play");
    const auto tapsBefore = s.events("tap").size();
    s.tapAt(play);  // on the card, between its keys: the gate stays, the play button is not hit
    EXPECT_EQ(s.events("tap").size(), tapsBefore);
    EXPECT_EQ(lastGate(s, "action"), "shown");
    s.seconds(0.5);
    EXPECT_EQ(s.world().sceneName(), "MainMenu");
}

// The house interstitial before the juice scene: a tap on it is a way out like any other.
struct AdvertSession {
    Prefs prefs{R"({"privacy": 1})"};
    AppSession s{prefs.file, {"--scene", "MainMenu", "--online", "--set", "selecteditem=cherry"}};
    AdvertSession() {
        s.seconds(2);  // the interstitial has loaded
        s.world().loadScene("Juicemaking");
        s.seconds(1.2);
    }
    bool advertUp() const {
        const auto ads = s.events("ad");
        for (auto it = ads.rbegin(); it != ads.rend(); ++it) {
            if ((*it)["what"] == "interstitial_show") return true;
            if ((*it)["what"] == "interstitial_event" && (*it)["event"] == "closed") return false;
        }
        return false;
    }
};

TEST(GrownUpsGate, AnAdvertLeavesTheGameOnlyForAGrownUp) {
    AdvertSession a;
    ASSERT_TRUE(a.advertUp());
    auto leftApplication = [&a] {
        int n = 0;
        for (const auto& e : a.s.events("ad"))
            n += e["what"] == "interstitial_event" && e["event"] == "left_application";
        return n;
    };
    a.s.tapAt({667, 420});  // the advert's picture
    EXPECT_EQ(lastGate(a.s, "for"), "advert");
    a.s.tapAt({30, 700});  // beside the card, on the advert's dark ground
    EXPECT_EQ(lastGate(a.s, "reason"), "tap outside");
    a.s.frames(2);
    EXPECT_EQ(leftApplication(), 0);
    EXPECT_TRUE(pagesOpened(a.s).empty());
    EXPECT_TRUE(a.advertUp()) << "leaving the gate is not closing the advert";

    a.s.tapAt({667, 420});
    a.s.answerGate();
    a.s.frames(2);
    EXPECT_EQ(pagesOpened(a.s), std::vector<std::string>{game::storePageAddress()});
    EXPECT_EQ(leftApplication(), 1);
}

TEST(HelpingHand, AnAdvertLeftUntouchedGetsTheHandOnItsCloseButtonOnly) {
    AdvertSession a;
    ASSERT_TRUE(a.advertUp());
    const auto hintsBefore = a.s.events("hint").size();
    a.s.seconds(4.8);
    for (std::size_t i = hintsBefore; i < a.s.events("hint").size(); ++i)
        EXPECT_NE(a.s.events("hint")[i]["action"], "shown") << "not before 5 s";
    a.s.seconds(0.4);
    const auto* shown = a.s.last("hint");
    ASSERT_TRUE(shown);
    EXPECT_EQ((*shown)["action"], "shown");
    EXPECT_EQ((*shown)["item"], "advert close");
    EXPECT_EQ((*shown)["gesture"], "tap");
    // The close button of the layer on screen: top right, where a grown-up looks for it.
    EXPECT_GT((*shown)["from"][0].get<double>(), 1150);
    EXPECT_LT((*shown)["from"][1].get<double>(), 150);

    // Over the next showings it never points at anything else while the advert is up.
    a.s.seconds(8);
    const auto hints = a.s.events("hint");
    int showings = 0;
    for (std::size_t i = hintsBefore; i < hints.size(); ++i) {
        if (hints[i]["action"] != "shown") continue;
        ++showings;
        EXPECT_EQ(hints[i]["item"], "advert close");
    }
    EXPECT_GE(showings, 2);
    a.s.tapAt({(*shown)["from"][0].get<float>(), (*shown)["from"][1].get<float>()});
    a.s.frames(2);
    EXPECT_FALSE(a.advertUp()) << "where the hand points closes the advert";
}

}  // namespace

namespace {

// The grown-ups' corner, opened as a grown-up would and read back from what it says on screen.
struct Corner {
    explicit Corner(AppSession& session) : s(session) {
        s.tap("grownupscorner");
        s.answerGate();
        const auto* shown = s.last("corner");
        if (!shown || (*shown)["action"] != "shown") {
            ADD_FAILURE() << "the corner did not open";
            return;
        }
        for (const auto& row : (*shown)["rows"]) {
            rows[row["row"]] = {row["at"][0].get<float>(), row["at"][1].get<float>()};
            if (row.contains("on")) on[row["row"]] = row["on"];
            if (row.contains("choice")) choice[row["row"]] = row["choice"];
        }
        done = {(*shown)["done"][0].get<float>(), (*shown)["done"][1].get<float>()};
    }
    void tap(const std::string& row) { s.tapAt(rows.at(row)); }
    AppSession& s;
    std::map<std::string, engine::Vec2> rows;
    std::map<std::string, bool> on;
    std::map<std::string, std::string> choice;
    engine::Vec2 done{};
};

constexpr const char* kMusicClip = "sounds/bgmusic.wav";

TEST(GrownUpsCorner, ItsSwitchesStartOnActAtOnceAndAreKeptForTheNextRun) {
    Prefs prefs(R"({"privacy": 1})");
    {
        AppSession s(prefs.file, {"--scene", "MainMenu"});
        s.seconds(1.5);
        ASSERT_GT(s.speaker().loudest(kMusicClip), 0);
        Corner corner(s);
        // Everything is on until a grown-up turns it off; what helps a child reach the game is
        // off until a grown-up turns it on.
        EXPECT_EQ(corner.on, (std::map<std::string, bool>{{"music", true},
                                                          {"sounds", true},
                                                          {"hand", true},
                                                          {"switchspeed", false},
                                                          {"tapdrink", false}}));
        EXPECT_EQ(corner.choice,
                  (std::map<std::string, std::string>{{"language", "English"}, {"switch", "Off"}}));

        corner.tap("music");
        EXPECT_EQ(s.speaker().loudest(kMusicClip), 0) << "the music playing goes quiet at once";
        corner.tap("sounds");
        corner.tap("hand");
        s.tapAt(corner.done);
        EXPECT_EQ(s.last("corner")->value("reason", ""), "done");

        // Effects now play silently, and the hand stays away however long the menu waits.
        const int playHeard = s.speaker().heardStarts("sounds/play.wav");
        const int playStarts = s.speaker().starts("sounds/play.wav");
        const auto hints = s.events("hint").size();
        s.seconds(8);
        for (std::size_t i = hints; i < s.events("hint").size(); ++i)
            EXPECT_NE(s.events("hint")[i]["action"], "shown");
        s.tap("play");
        s.frames(2);
        EXPECT_EQ(s.speaker().starts("sounds/play.wav"), playStarts + 1) << "it plays, unheard";
        EXPECT_EQ(s.speaker().heardStarts("sounds/play.wav"), playHeard);
    }
    {
        // The next run of the game: the same choices, and the corner shows them.
        AppSession s(prefs.file, {"--scene", "MainMenu"});
        s.seconds(1.5);
        EXPECT_EQ(s.speaker().loudest(kMusicClip), 0);
        s.seconds(6);
        EXPECT_TRUE(s.events("hint").empty() || s.events("hint").back()["action"] != "shown");
        Corner corner(s);
        EXPECT_EQ(corner.on, (std::map<std::string, bool>{{"music", false},
                                                          {"sounds", false},
                                                          {"hand", false},
                                                          {"switchspeed", false},
                                                          {"tapdrink", false}}));
        EXPECT_EQ(corner.choice,
                  (std::map<std::string, std::string>{{"language", "English"}, {"switch", "Off"}}));
        corner.tap("music");
        EXPECT_FLOAT_EQ(s.speaker().loudest(kMusicClip), 0.5f) << "back at the scene's volume";
    }
}

// The corner's card of every language, opened from its language row: where each language's
// button and the close button are, as the card says when it opens.
struct LanguageCard {
    LanguageCard(AppSession& s, Corner& corner) {
        corner.tap("language");
        const auto* shown = s.last("corner");
        if (!shown || (*shown)["action"] != "languages shown") {
            ADD_FAILURE() << "the card of languages did not open";
            return;
        }
        marked = (*shown)["shown"];
        for (const auto& l : (*shown)["languages"])
            at[l["language"]] = {l["at"][0].get<float>(), l["at"][1].get<float>()};
        at["close"] = {(*shown)["close"][0].get<float>(), (*shown)["close"][1].get<float>()};
    }
    std::map<std::string, engine::Vec2> at;
    std::string marked;
};

// A grown-up who reads German passes the gate in German, opens the card of languages from the
// corner and taps 日本語: every word changes at once (the corner's own, the gate's next
// question), and it is kept. Closing the card or tapping beside it chooses nothing.
TEST(GrownUpsCorner, ALanguageChosenOnItsCardChangesTheWordsAtOnceAndIsKept) {
    Prefs prefs(R"({"privacy": 1})");
    auto chosen = [](const AppSession& s) {
        const auto* e = s.last("language");
        return e ? e->value("chosen", "") + " from " + e->value("from", "") : "";
    };
    const auto catalogues = testing_support::sourceCatalogues();
    {
        AppSession s(prefs.file, {"--scene", "MainMenu", "--lang", "de"});
        std::vector<engine::DrawCommand> texts;  // of the last frame
        s.watchFrames = [&texts](const engine::DrawList& frame) {
            texts.clear();
            for (const auto& c : frame.commands)
                if (c.kind == engine::DrawCommand::Kind::Text) texts.push_back(c);
        };
        auto drawn = [&texts](const std::string& text) {
            return std::any_of(texts.begin(), texts.end(),
                               [&text](const auto& c) { return c.text == text; });
        };
        s.seconds(1.5);
        EXPECT_EQ(chosen(s), "de from option");
        Corner corner(s);
        EXPECT_EQ(lastGate(s, "action"), "passed") << "the German question was read and answered";
        EXPECT_EQ(corner.choice["language"], "Deutsch");
        const std::size_t stored = s.events("prefs").size();
        {
            LanguageCard card(s, corner);
            EXPECT_EQ(card.marked, "de");
            s.tapAt(card.at.at("close"));
            EXPECT_EQ(s.last("corner")->value("reason", ""), "close");
        }
        {
            LanguageCard card(s, corner);
            s.tapAt({667, 745});  // below the card
            EXPECT_EQ(s.last("corner")->value("reason", ""), "tap outside");
        }
        EXPECT_EQ(s.events("prefs").size(), stored) << "nothing chosen, nothing stored";
        EXPECT_EQ(chosen(s), "de from option");

        LanguageCard card(s, corner);
        ASSERT_EQ(card.at.size(), engine::languages().size() + 1);
        s.frames(1);
        // Every name in itself, and in its own language's letters, whatever the card's language.
        for (const engine::Language& l : engine::languages())
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&l](const auto& c) {
                return c.language == l.code &&
                       c.text.find(std::string(l.ownName).substr(0, 4)) == 0;
            })) << l.code;
        s.tapAt(card.at.at("ja"));
        s.frames(1);
        EXPECT_EQ(chosen(s), "ja from corner");
        EXPECT_EQ(s.events("prefs").back()["key"], "language");
        EXPECT_EQ(s.events("prefs").back()["value"], 19) << "Japanese's place in the table";
        EXPECT_EQ(s.last("corner")->value("reason", ""), "chosen");
        // Back in the corner, which speaks Japanese now.
        const auto& ja = catalogues.at("ja");
        EXPECT_TRUE(drawn(ja.at("Grown-ups' corner")));
        EXPECT_TRUE(drawn(ja.at("Music")));
        EXPECT_TRUE(drawn("日本語")) << "the language row names it";
        EXPECT_FALSE(drawn(catalogues.at("de").at("Music")));
        s.tapAt(corner.done);
        s.tap("rateus");
        EXPECT_EQ(lastGate(s, "action"), "shown");
        const std::string japanese = lastGate(s, "question");
        EXPECT_EQ(testing_support::digitsAskedFor(japanese).size(), 4u)
            << "asked in Japanese's words: " << japanese;
    }
    {
        // The next run, without the option, plays in the stored Japanese; in switch play the
        // card, like the corner, answers a grown-up's taps and no switch's highlight.
        AppSession s(prefs.file, {"--scene", "MainMenu", "--switch"});
        s.seconds(1.5);
        EXPECT_EQ(chosen(s), "ja from stored");
        Corner corner(s);
        EXPECT_EQ(corner.choice["language"], "日本語");
        LanguageCard card(s, corner);
        EXPECT_EQ(card.marked, "ja");
        const std::size_t highlights = s.events("switch").size();
        s.seconds(4);
        EXPECT_EQ(s.events("switch").size(), highlights) << "no highlight over the card";
        s.tapAt(card.at.at("it"));
        EXPECT_EQ(chosen(s), "it from corner");
        corner.tap("privacy policy");
        // Made at build time, it lies with the build's other made files.
        EXPECT_EQ(pagesOpened(s),
                  std::vector<std::string>{engine::fileAddress(
                      std::filesystem::path(JM_BUILD_ASSET_DIR) / "privacy-it.html")})
            << "the policy in Italian";
    }
}

// On a slow network a page keeps the corner on screen while the card's name fonts come: a tap
// there is meant for the corner the grown-up sees, so the card takes none until a frame with it
// has been shown, nor a press begun before and let go after. Then it answers, and a frame held
// back later (a picture on its way) no longer stops it.
TEST(GrownUpsCorner, TheCardOfLanguagesTakesNoTapUntilAFrameWithItIsShown) {
    Prefs prefs(R"({"privacy": 1})");
    AppSession s(prefs.file, {"--scene", "MainMenu"});
    s.seconds(1.5);
    Corner corner(s);
    const std::size_t stored = s.events("prefs").size();
    s.holdFramesBack(true);
    LanguageCard card(s, corner);
    ASSERT_EQ(card.at.count("ja"), 1u);
    const engine::Vec2 below{667, 745};
    // On a language, on the corner's "done" under the card, below the card, on its close button.
    for (const engine::Vec2 at : {card.at.at("ja"), corner.done, below, card.at.at("close")})
        s.tapAt(at);
    EXPECT_EQ(s.last("corner")->value("action", ""), "languages not shown yet");
    s.pressAt(below);
    s.holdFramesBack(false);
    s.releaseAt(below);
    s.frames(1);
    EXPECT_EQ(s.last("corner")->value("action", ""), "languages not shown yet") << "still open";
    EXPECT_EQ(s.events("prefs").size(), stored) << "nothing chosen";

    s.holdFramesBack(true);
    s.tapAt(card.at.at("ja"));
    EXPECT_EQ(s.last("corner")->value("reason", ""), "chosen");
    EXPECT_EQ(s.last("language")->value("chosen", ""), "ja");
}

TEST(GrownUpsCorner, ItsPolicyLinkOpensThePageAndATapBesideItClosesIt) {
    Prefs prefs(R"({"privacy": 1})");
    AppSession s(prefs.file, {"--scene", "MainMenu"});
    s.seconds(1.5);
    Corner corner(s);
    corner.tap("privacy policy");
    EXPECT_EQ(pagesOpened(s), std::vector<std::string>{addressOf(game::privacyPolicyAddress())})
        << "inside the corner the grown-up has passed the gate already";
    EXPECT_EQ(s.events("gate").size(), 2u) << "shown and passed once, not asked again";
    s.tapAt({20, 20});
    EXPECT_EQ(s.last("corner")->value("reason", ""), "tap outside");
    EXPECT_TRUE(s.world().exists("play"));
    const auto taps = s.events("tap").size();
    s.tap("rateus");
    EXPECT_EQ(s.events("tap").size(), taps + 1) << "the menu hears the pointer again";
}

// Switch play (one switch or two), a slower highlight and drinking by taps are stored beside the
// others; switch play starts as the corner closes, and the next run keeps them.
TEST(GrownUpsCorner, ItsRowsForSwitchesAndTapsAreStoredAndSwitchPlayStartsAtOnce) {
    Prefs prefs(R"({"privacy": 1})");
    {
        AppSession s(prefs.file, {"--scene", "MainMenu"});
        s.seconds(1.5);
        Corner corner(s);
        corner.tap("switch");
        EXPECT_EQ(s.last("corner")->value("choice", ""), "One switch");
        corner.tap("switch");
        EXPECT_EQ(s.last("corner")->value("choice", ""), "Two switches");
        corner.tap("switchspeed");
        corner.tap("tapdrink");
        s.tapAt(corner.done);
        s.seconds(0.5);
        ASSERT_FALSE(s.events("switch").empty()) << "the highlight is there";
        EXPECT_EQ(s.events("switch").back()["item"], "play");
    }
    std::ifstream in(prefs.file);
    const auto saved = nlohmann::json::parse(in);
    EXPECT_EQ(saved.value("switch", 0), 2);
    EXPECT_EQ(saved.value("switchspeed", 0), 30);
    EXPECT_EQ(saved.value("tapdrink", 0), 1);
    {
        AppSession s(prefs.file, {"--scene", "MainMenu"});
        s.seconds(1.5);
        Corner corner(s);
        EXPECT_EQ(corner.choice.at("switch"), "Two switches");
        corner.tap("switch");  // from two switches a tap goes round to off
        EXPECT_EQ(s.last("corner")->value("choice", ""), "Off");
        corner.tap("tapdrink");
    }
    std::ifstream again(prefs.file);
    const auto after = nlohmann::json::parse(again);
    EXPECT_EQ(after.value("switch", -1), 0);
    EXPECT_EQ(after.value("tapdrink", -1), 0);
}

}  // namespace

namespace {

std::vector<double> highlightTimes(const AppSession& s) {
    std::vector<double> times;
    for (const auto& e : s.events("switch"))
        if (e["action"] == "highlight") times.push_back(e["t"].get<double>());
    return times;
}

// A hand-edited file can hold any integer. The corner shows what the game then plays, read the
// same way, and its next tap stores a sound value in place of the odd one.
TEST(GrownUpsCorner, ShowsWhatTheGamePlaysForAnyStoredSwitchValue) {
    enum Plays { None, Stepping, Waiting };  // no highlight, one switch's, two switches'
    struct Case {
        const char* stored;
        Plays plays;
        const char* shown;
        int afterTap;
    };
    const Case cases[] = {
        {"-2147483648", None, "Off", 1},
        {"-1", None, "Off", 1},
        {"0", None, "Off", 1},
        {"1", Stepping, "One switch", 2},
        {"2", Waiting, "Two switches", 0},
        {"3", Waiting, "Two switches", 0},
        {"999", Waiting, "Two switches", 0},
        {"2147483647", Waiting, "Two switches", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs prefs(std::string(R"({"privacy": 1, "switch": )") + c.stored + "}");
        AppSession game(prefs.file, {"--scene", "SelectionScene", "--no-hand"});
        game.seconds(4);
        const auto times = highlightTimes(game);
        switch (c.plays) {
            case None:
                EXPECT_TRUE(times.empty());
                break;
            case Stepping:
                EXPECT_GE(times.size(), 2u) << "one switch: the highlight moves by itself";
                break;
            case Waiting:
                EXPECT_EQ(times.size(), 1u) << "two switches: the highlight waits for Space";
                break;
        }
        AppSession s(prefs.file, {"--scene", "MainMenu", "--no-hand"});
        s.seconds(1.5);
        Corner corner(s);
        EXPECT_EQ(corner.choice.at("switch"), c.shown);
        corner.tap("switch");
        EXPECT_EQ(s.events("prefs").back()["value"], c.afterTap);
    }
}

TEST(GrownUpsCorner, ShowsTheHighlightSpeedTheGamePlaysForAnyStoredValue) {
    struct Case {
        const char* stored;
        double seconds;  // between one highlight and the next
        bool slow;
    };
    const Case cases[] = {
        {"-2147483648", 0.5, false}, {"0", 0.5, false}, {"15", 1.5, false},
        {"29", 2.9, false},          {"30", 3.0, true}, {"100", 10, true},
        {"2147483647", 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs prefs(std::string(R"({"privacy": 1, "switch": 1, "switchspeed": )") + c.stored + "}");
        AppSession game(prefs.file, {"--scene", "SelectionScene", "--no-hand"});
        game.seconds(2 * c.seconds + 1);
        const auto times = highlightTimes(game);
        ASSERT_GE(times.size(), 2u);
        EXPECT_NEAR(times[1] - times[0], c.seconds, 0.05);
        AppSession s(prefs.file, {"--scene", "MainMenu", "--no-hand"});
        s.seconds(1.5);
        Corner corner(s);
        EXPECT_EQ(corner.on.at("switchspeed"), c.slow);
    }
}

}  // namespace
