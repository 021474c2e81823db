// The policy that ships with the game must tell a parent about every value the game keeps, and
// about nothing it does not keep. A grown-up answers the first question, gets the grown-ups'
// check wrong once, and then turns every row of the corner, as one might on a first day;
// whatever the game stored on the way has to be named on the page, and the page's list of
// stored values has to be exactly that. The label it says every advert wears is the one the
// game draws on its banner.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tests/support/app_session.h"

namespace {

using testing_support::AppSession;

std::string shippedPolicy() {
    std::ifstream in(std::filesystem::path(JM_SOURCE_CONTENT_DIR) / "privacy.html");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names the page's list items give in <code>: the stored values it says the game keeps.
std::set<std::string> namesListed(const std::string& page) {
    std::set<std::string> names;
    const std::regex item(R"(<li>([\s\S]*?)</li>)"), code(R"(<code>([^<]*)</code>)");
    for (std::sregex_iterator i(page.begin(), page.end(), item), end; i != end; ++i) {
        const std::string text = (*i)[1];
        for (std::sregex_iterator c(text.begin(), text.end(), code); c != end; ++c)
            names.insert((*c)[1]);
    }
    return names;
}

struct FirstDay {
    std::set<std::string> stored;
    std::set<std::string> drawn;  // every text on the next day's menu, the banner's among them
};

FirstDay playAFirstDay() {
    const auto prefs = std::filesystem::temp_directory_path() /
                       ("jm-policy-" + std::to_string(::getpid()) + ".json");
    FirstDay day;
    {
        AppSession s(prefs, {"--scene", "MainMenu"});
        s.seconds(1);
        s.tap("privacyno");
        s.seconds(2);
        s.tap("grownupscorner");
        s.answerGate(false);
        s.seconds(11);  // past the first rest
        s.tap("grownupscorner");
        s.answerGate();
        const auto* shown = s.last("corner");
        if (!shown || (*shown)["action"] != "shown") {
            ADD_FAILURE() << "the corner did not open";
        } else {
            for (const auto& row : (*shown)["rows"]) {
                if (!row.contains("on") && !row.contains("choice")) continue;  // a link
                s.tapAt({row["at"][0].get<float>(), row["at"][1].get<float>()});
                // The language row opens the card of languages, where a tap chooses one.
                const auto* card = s.last("corner");
                if (card && (*card)["action"] == "languages shown") {
                    const auto& first = (*card)["languages"][0]["at"];
                    s.tapAt({first[0].get<float>(), first[1].get<float>()});
                }
            }
        }
        for (const auto& e : s.events("prefs")) day.stored.insert(e["key"].get<std::string>());
    }
    {
        // The banner comes from the next start on, once the question has been answered.
        AppSession s(prefs, {"--scene", "MainMenu", "--lang", "en"});
        s.watchFrames = [&day](const engine::DrawList& frame) {
            for (const auto& c : frame.commands)
                if (c.kind == engine::DrawCommand::Kind::Text) day.drawn.insert(c.text);
        };
        s.seconds(3);
    }
    std::error_code ec;
    std::filesystem::remove(prefs, ec);
    return day;
}

TEST(PrivacyPolicyPage, NamesEveryValueTheGameStoresAndNoOtherAndTheAdvertsLabel) {
    const FirstDay day = playAFirstDay();
    const std::set<std::string>& stored = day.stored;
    ASSERT_TRUE(stored.count("privacy") && stored.count("music")) << "the session stored nothing";
    const std::string page = shippedPolicy();
    for (const auto& key : stored)
        EXPECT_NE(page.find("<code>" + key + "</code>"), std::string::npos)
            << "the game stores \"" << key << "\" and the privacy policy does not say so";
    for (const auto& name : namesListed(page))
        EXPECT_TRUE(stored.count(name))
            << "the privacy policy lists \"" << name << "\", which the game did not store";

    std::smatch label;
    ASSERT_TRUE(std::regex_search(page, label, std::regex(R"(the label <strong>([^<]*)</strong>)")))
        << "the privacy policy does not say what label the adverts wear";
    EXPECT_TRUE(day.drawn.count(label[1])) << "the privacy policy says the adverts are labelled \""
                                           << label[1] << "\", which the game never drew";
}

}  // namespace
