#include "platform/device/browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(BrowserAddress, AcceptsOnlyPlainWebAddresses) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"http://example.org", true},
        {"https://example.org/privacy?lang=en#top", true},
        {"HTTPS://Example.org/", true},
        {"https://user@example.org:8443/x", true},
        {"http://[::1]:8080/", true},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"http://:80/", false},
        {"http://user@/", false},
        {"http://[]/", false},
        {"http://a b", false},
        {"https://example.org/\n--help", false},
        {"https://example.org/\x7f", false},
        {"-\u2013help", false},
        {"--help https://example.org", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isWebAddress(c.url), c.web) << '"' << c.url << '"';
}

TEST(RecordingBrowserTest, RecordsWebPagesAndRefusesTheRest) {
    Log log;
    RecordingBrowser browser(log);
    std::vector<std::string> traced;
    browser.onOpen = [&](const std::string& url) { traced.push_back(url); };

    EXPECT_TRUE(browser.open("https://example.org/store?showAllReviews=true"));
    EXPECT_FALSE(browser.open("file:///etc/passwd"));
    EXPECT_TRUE(browser.open("http://example.org/privacy"));

    const std::vector<std::string> pages = {"https://example.org/store?showAllReviews=true",
                                            "http://example.org/privacy"};
    EXPECT_EQ(browser.opened(), pages);
    EXPECT_EQ(traced, pages);
    EXPECT_EQ(browser.refused(), std::vector<std::string>{"file:///etc/passwd"});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("refused to open \"file:///etc/passwd\""));
}

TEST(SystemBrowserTest, RefusesWhatIsNotAWebAddress) {
    Log log;
    SystemBrowser browser(log);
    EXPECT_FALSE(browser.open("file:///etc/passwd"));
    EXPECT_FALSE(browser.open("--help"));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("refused to open \"file:///etc/passwd\""));
    EXPECT_TRUE(log.contains("refused to open \"--help\""));
}

TEST(SystemBrowserTest, MissingOpenerIsReportedNotFatal) {
    Log log;
    SystemBrowser browser(log, "juicemaker-test-no-such-opener");
    EXPECT_FALSE(browser.open("https://example.org/"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("cannot start juicemaker-test-no-such-opener"));
    EXPECT_TRUE(log.contains("No such file or directory"));
}

}  // namespace
}  // namespace engine
