/*
 * Checks which strings count as web addresses, then what the two browsers do with accepted,
 * refused and local pages. Each browser is driven through open() and judged by its return value
 * and its log; the recording one also by its lists and callback. The system browser is pointed at
 * an opener that does not exist, or at a script that leaves its argument in a file. Tests using
 * that script change the current folder and PATH of the whole process, so they cannot share it
 * with tests running at the same time.
 */
#include "platform/device/browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(BrowserAddress, AcceptsOnlyPlainWebAddresses) {
    struct Case {
        const char* url;
        bool web;
    };
    // Each refused row isolates one reason: another scheme, a host that is empty once user, port
    // or brackets are taken off, a space or control character, or a leading dash that an opener
    // could read as an option. The accepted rows keep the check from becoming too strict about
    // letter case, user parts, ports and bracketed hosts.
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
    // The quotes around the printed text keep the empty row visible in a failure message.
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
    // The callback saw the same two pages in the same order, so a refused address never reaches
    // it.
    EXPECT_EQ(traced, pages);
    EXPECT_EQ(browser.refused(), std::vector<std::string>{"file:///etc/passwd"});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("refused to open \"file:///etc/passwd\""));
}

// The game's own pages are named by their file alone and opened as the file: address of the
// copy where the game's files are; nothing else becomes a file: address.
TEST(RecordingBrowserTest, OpensTheGamesOwnPagesFromWhereItsFilesAre) {
    // The spaces in the folder name are there to be escaped in the resulting address, and the
    // process id keeps two runs of the tests out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("jm-shipped page " + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "privacy.html") << "<p>ours</p>";
    Log log;
    RecordingBrowser browser(log);
    browser.findShippedPage =
        [&dir](const std::string& name) -> std::optional<std::filesystem::path> {
        if (std::filesystem::exists(dir / name)) return dir / name;
        return std::nullopt;
    };

    EXPECT_TRUE(browser.open("privacy.html"));
    ASSERT_EQ(browser.opened().size(), 1u);
    // The expected text is the path up to its first space, then the rest with each space as %20.
    // With process id 4242 the address ends in jm-shipped%20page%204242/privacy.html. This relies
    // on the temporary folder's own path having no space.
    EXPECT_EQ(browser.opened()[0],
              "file://" + dir.generic_string().substr(0, dir.generic_string().find(' ')) +
                  "%20page%20" + std::to_string(::getpid()) + "/privacy.html");
    // Only the first name has the right form and merely lacks a file. The others bring in a parent
    // or absolute folder, another extension, a query, an empty stem or a scheme.
    for (const char* odd : {"terms.html", "../privacy.html", "privacy.htm", "privacy.html?x=1",
                            "/tmp/privacy.html", ".html", "file:///etc/passwd"}) {
        SCOPED_TRACE(odd);
        EXPECT_FALSE(browser.open(odd));
    }
    EXPECT_EQ(browser.opened().size(), 1u);
    EXPECT_TRUE(log.contains("the game's own page \"terms.html\" is not installed"));
    std::filesystem::remove_all(dir);
}

// No opener is named here, so the refusal has to come before anything is started; otherwise the
// test would launch the machine's real one.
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
    // The failure to start must travel back to the caller: open() returns false and the log
    // carries the system's own error text.
    EXPECT_TRUE(log.contains("cannot start juicemaker-test-no-such-opener"));
    EXPECT_TRUE(log.contains("No such file or directory"));
}

// A folder holding an opener that leaves a mark when it runs, entered as the current folder,
// with PATH set for the test; both are put back afterwards.
class OpenerFolder {
  public:
    // The old folder and PATH are recorded here, so a test must construct this object before it
    // sets PATH; otherwise the destructor would put back the test's value.
    OpenerFolder()
        : folder_(std::filesystem::temp_directory_path() /
                  ("jm-opener-" + std::to_string(::getpid()))),
          oldFolder_(std::filesystem::current_path()) {
        std::filesystem::create_directories(folder_);
        const auto opener = folder_ / "juicemaker-test-opener";
        // The script writes its first argument to the mark by absolute path, wherever it is run
        // from. The temporary stream closes at the end of the statement, which matters because
        // Linux refuses to execute a file still open for writing.
        std::ofstream(opener) << "#!/bin/sh\necho \"$1\" > '" << mark().string() << "'\n";
        ::chmod(opener.c_str(), 0755);
        if (const char* path = std::getenv("PATH")) oldPath_ = path;
        std::filesystem::current_path(folder_);
    }
    ~OpenerFolder() {
        // The process leaves the folder before it is deleted. The removal takes an error code
        // because an exception must not escape a destructor.
        std::filesystem::current_path(oldFolder_);
        ::setenv("PATH", oldPath_.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path mark() const { return folder_ / "opened"; }
    // The opener runs on its own: give it a few seconds to leave its mark.
    std::string waitForMark() const {
        // At most 500 waits of 10 ms, about 5 seconds. The shell creates the file before echo
        // fills it, hence the further 50 ms below. If no mark appears, the result is an empty
        // string.
        for (int i = 0; i < 500 && !std::filesystem::exists(mark()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::string line;
        std::getline(std::ifstream(mark()), line);
        return line;
    }

  private:
    std::filesystem::path folder_, oldFolder_;
    std::string oldPath_;
};

TEST(SystemBrowserTest, NeverRunsAnOpenerFromTheCurrentFolder) {
    // An empty entry and "." both mean the current folder to a shell's lookup.
    for (const char* path : {":/usr/bin:/bin", "/usr/bin::/bin", ".:/usr/bin", "/usr/bin:./"}) {
        // A new folder for each PATH, so that a mark left under one value cannot be blamed on the
        // next.
        OpenerFolder here;
        ::setenv("PATH", path, 1);
        Log log;
        SystemBrowser browser(log, "juicemaker-test-opener");
        EXPECT_FALSE(browser.open("https://example.org/")) << "PATH=" << path;
        EXPECT_TRUE(log.contains("cannot start juicemaker-test-opener")) << "PATH=" << path;
        // A started opener would run on its own, so a missing mark means something only after a
        // short wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(std::filesystem::exists(here.mark())) << "PATH=" << path;
    }
}

TEST(SystemBrowserTest, FindsTheOpenerInAnAbsoluteFolderOfPath) {
    // The opener again lies in the current folder, but now PATH also names that folder absolutely.
    // The dot, the empty entry and the relative entry before it must be passed over without ending
    // the search.
    OpenerFolder here;
    ::setenv("PATH", (".::relative/bin:" + here.folder().string() + ":/usr/bin").c_str(), 1);
    Log log;
    SystemBrowser browser(log, "juicemaker-test-opener");
    ASSERT_TRUE(browser.open("https://example.org/privacy")) << log.lines().size();
    EXPECT_EQ(here.waitForMark(), "https://example.org/privacy");
}

}  // namespace
}  // namespace engine
