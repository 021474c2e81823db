// The policy that ships with the game must tell a parent about every value the game keeps. A
// grown-up answers the first question and then turns every switch of the corner, as one would
// on a first day; whatever the game stored on the way has to be named on the page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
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

TEST(PrivacyPolicyPage, NamesEveryValueTheGameStores) {
    const auto prefs = std::filesystem::temp_directory_path() /
                       ("jm-policy-" + std::to_string(::getpid()) + ".json");
    std::set<std::string> stored;
    {
        AppSession s(prefs, {"--scene", "MainMenu"});
        s.seconds(1);
        s.tap("privacyno");
        s.seconds(2);
        s.tap("grownupscorner");
        s.answerGate();
        const auto* shown = s.last("corner");
        ASSERT_TRUE(shown && (*shown)["action"] == "shown") << "the corner did not open";
        for (const auto& row : (*shown)["rows"]) {
            if (!row.contains("on")) continue;  // a link, which keeps nothing
            s.tapAt({row["at"][0].get<float>(), row["at"][1].get<float>()});
        }
        for (const auto& e : s.events("prefs")) stored.insert(e["key"].get<std::string>());
    }
    std::error_code ec;
    std::filesystem::remove(prefs, ec);

    ASSERT_TRUE(stored.count("privacy") && stored.count("music")) << "the session stored nothing";
    const std::string page = shippedPolicy();
    for (const auto& key : stored)
        EXPECT_NE(page.find("<code>" + key + "</code>"), std::string::npos)
            << "the game stores \"" << key << "\" and the privacy policy does not say so";
}

}  // namespace
