#include "platform/device/int_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

class IntStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "jm-int-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    static void writeFile(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string readFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    std::vector<std::string> entries(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

TEST_F(IntStoreTest, ValuesSurviveIntoTheNextRunInANewFolder) {
    const fs::path file = dir_ / "data" / "juicemaker" / "prefs.json";
    Log log;
    {
        IntStore store(file, log);
        std::vector<std::pair<std::string, int>> traced;
        store.onSet = [&](const std::string& key, int value) { traced.emplace_back(key, value); };
        EXPECT_TRUE(store.set("privacy", 1));
        EXPECT_TRUE(store.set("volume", -7));
        EXPECT_EQ(store.get("privacy"), 1);
        EXPECT_EQ(traced,
                  (std::vector<std::pair<std::string, int>>{{"privacy", 1}, {"volume", -7}}));
    }
    IntStore nextRun(file, log);
    EXPECT_EQ(nextRun.get("privacy"), 1);
    EXPECT_EQ(nextRun.getOr("volume", 0), -7);
    EXPECT_EQ(nlohmann::json::parse(readFile(file)),
              nlohmann::json::parse(R"({"privacy": 1, "volume": -7})"));
    EXPECT_EQ(entries(file.parent_path()), std::vector<std::string>{"prefs.json"});
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(IntStoreTest, MissingFileIsNoValueAndNothingToReport) {
    Log log;
    IntStore store(dir_ / "prefs.json", log);
    EXPECT_EQ(store.get("privacy"), std::nullopt);
    EXPECT_EQ(store.getOr("privacy", 0), 0);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json"));  // reading never creates the file
}

TEST_F(IntStoreTest, DamagedFileReadsAsNoValueAndIsReportedOnce) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;
        std::optional<int> privacy = std::nullopt;
    };
    const std::vector<Case> cases = {
        {"empty", "", "(the file is empty)"},
        {"blank", "  \n", "(the file is empty)"},
        {"garbage", "{\"privacy\"\x01: 1}", "(parse error at byte"},
        {"cut short", "{\"privacy\": 1", "(parse error at byte"},
        {"array", "[1]", "(the top level is an array, not an object)"},
        {"string value", R"({"privacy": "1"})", R"("privacy" is a string, not an integer)"},
        {"fraction", R"({"privacy": 1.5})", R"("privacy" is a fraction, not an integer)"},
        {"too big", R"({"privacy": 4294967297})", R"("privacy" is out of the integer range)"},
        {"one bad among good", R"({"privacy": 1, "volume": null})",
         R"("volume" is null, not an integer)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir_ / "prefs.json";
        writeFile(file, c.bytes);
        Log log;
        IntStore store(file, log);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(store.get("privacy"), c.privacy);
            EXPECT_EQ(store.getOr("privacy", 0), c.privacy.value_or(0));
        }
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string line = log.lines().front();
        EXPECT_NE(line.find(file.string() + " is corrupt"), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_EQ(readFile(file), c.bytes);  // reading leaves the evidence alone
    }
}

TEST_F(IntStoreTest, ParseErrorNamesTheByte) {
    const fs::path file = dir_ / "prefs.json";
    writeFile(file, "{\"a\": ?}");
    Log log;
    IntStore store(file, log);
    store.get("a");
    EXPECT_TRUE(log.contains("(parse error at byte 7)")) << log.lines().front();
}

TEST_F(IntStoreTest, NextSaveRepairsADamagedFile) {
    const fs::path file = dir_ / "prefs.json";
    writeFile(file, "not json at all");
    Log log;
    IntStore store(file, log);
    EXPECT_TRUE(store.set("privacy", 1));

    Log nextLog;
    IntStore nextRun(file, nextLog);
    EXPECT_EQ(nextRun.get("privacy"), 1);
    EXPECT_TRUE(nextLog.lines().empty());
}

// Root ignores permission bits, so each failure here is one that holds for root as well.
TEST_F(IntStoreTest, FailedSaveKeepsTheOldFileAndTheValueForThisRun) {
    struct Prepared {
        fs::path store;  // where the store is pointed
        fs::path old;    // the file that must come through untouched
    };
    struct Case {
        const char* what;
        std::function<Prepared(const fs::path& root)> prepare;
        std::string errnoText;
        bool diskFull = false;
    };
    const std::string oldBytes = "{ \"privacy\": 0,\n  \"volume\": 5 }\n";
    const std::vector<Case> cases = {
        {"parent is a regular file",
         [&](const fs::path& root) {
             writeFile(root / "juicemaker", oldBytes);
             return Prepared{root / "juicemaker" / "prefs.json", root / "juicemaker"};
         },
         "Not a directory"},
        {"target is a folder",
         [&](const fs::path& root) {
             fs::create_directory(root / "prefs.json");
             writeFile(root / "prefs.json" / "keep", oldBytes);
             return Prepared{root / "prefs.json", root / "prefs.json" / "keep"};
         },
         "Is a directory"},
        {"disk full part way",
         [&](const fs::path& root) {
             writeFile(root / "prefs.json", oldBytes);
             return Prepared{root / "prefs.json", root / "prefs.json"};
         },
         "File too large", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root = dir_ / c.what;
        fs::create_directory(root);
        const Prepared files = c.prepare(root);
        const std::vector<std::string> before = entries(root);

        Log log;
        IntStore store(files.store, log);
        store.get("privacy");
        // A file size limit makes writes fail part way with EFBIG, even for root: the same
        // path through the code as a disk that fills up during the save.
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (c.diskFull) {
            rlimit small = saved;
            small.rlim_cur = 8;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        const bool ok = store.set("privacy", 1);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        EXPECT_FALSE(ok);
        EXPECT_EQ(store.get("privacy"), 1);
        EXPECT_EQ(entries(root), before);  // no temporary file left behind
        EXPECT_EQ(readFile(files.old), oldBytes);
        ASSERT_FALSE(log.lines().empty());
        const std::string line = log.lines().back();
        EXPECT_NE(line.find("could not save " + files.store.string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.errnoText), std::string::npos) << line;
    }
}

TEST(IntStoreDefaultPath, FollowsXdgDataHomeElseHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string xdg = savedXdg ? savedXdg : "";
    const std::string home = savedHome ? savedHome : "";

    ::setenv("HOME", "/home/kid", 1);
    ::setenv("XDG_DATA_HOME", "/data/kid", 1);
    EXPECT_EQ(IntStore::defaultPath(), fs::path("/data/kid/juicemaker/prefs.json"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(IntStore::defaultPath(), fs::path("/home/kid/.local/share/juicemaker/prefs.json"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(IntStore::defaultPath(), fs::path("/home/kid/.local/share/juicemaker/prefs.json"));

    if (savedXdg) ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    if (savedHome)
        ::setenv("HOME", home.c_str(), 1);
    else
        ::unsetenv("HOME");
}

}  // namespace
}  // namespace engine
