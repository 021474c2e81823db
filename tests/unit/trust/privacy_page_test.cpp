// The policy that ships with the game must tell a parent about every value the game keeps, and
// about nothing it does not keep. A grown-up answers the first question, gets the grown-ups'
// check wrong once, and then turns every row of the corner, as one might on a first day;
// whatever the game stored on the way has to be named on the page, and the page's list of
// stored values has to be exactly that.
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

std::set<std::string> storedOnAFirstDay() {
    const auto prefs = std::filesystem::temp_directory_path() /
                       ("jm-policy-" + std::to_string(::getpid()) + ".json");
    std::set<std::string> stored;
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
            }
        }
        for (const auto& e : s.events("prefs")) stored.insert(e["key"].get<std::string>());
    }
    std::error_code ec;
    std::filesystem::remove(prefs, ec);
    return stored;
}

TEST(PrivacyPolicyPage, NamesEveryValueTheGameStoresAndNoOther) {
    const std::set<std::string> stored = storedOnAFirstDay();
    ASSERT_TRUE(stored.count("privacy") && stored.count("music")) << "the session stored nothing";
    const std::string page = shippedPolicy();
    for (const auto& key : stored)
        EXPECT_NE(page.find("<code>" + key + "</code>"), std::string::npos)
            << "the game stores \"" << key << "\" and the privacy policy does not say so";
    for (const auto& name : namesListed(page))
        EXPECT_TRUE(stored.count(name))
            << "the privacy policy lists \"" << name << "\", which the game did not store";
}

}  // namespace
