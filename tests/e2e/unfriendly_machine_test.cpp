// The game on a machine that works against it: no home folder, sound devices that hang, files
// that claim to be enormous or never end. Each case runs the real executable, under a time limit
// so that a regression fails instead of hanging the suite.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/run_game.h"

namespace {

namespace fs = std::filesystem;
using e2e::Launch;
using e2e::launch;
using e2e::RunResult;
using e2e::scratch;
using nlohmann::json;

const std::vector<std::string> kTimeLimit = {"timeout", "-k", "5", "60"};

std::vector<std::string> under(std::vector<std::string> prefix) {
    prefix.insert(prefix.begin(), kTimeLimit.begin(), kTimeLimit.end());
    return prefix;
}

// The grown-up answers the privacy question: the game stores the answer.
const char* const kAnswerThePrompt =
    "wait 3.5\nexpect-active privacyno\ntap privacyno\nwait 0.5\nexpect-inactive privacyno\n";

unsigned uidWithoutAccount() {
    unsigned uid = 54321;
    while (::getpwuid(uid) != nullptr) ++uid;
    return uid;
}

// A user with no account entry and no HOME, as under some service managers and containers:
// before, the prefs went into a "juicemaker" folder in whatever folder the game started in.
TEST(UnfriendlyMachine, WithNoHomeFolderTheGamePlaysOnAndWritesNothingWhereItStarted) {
    if (::geteuid() != 0 || ::access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "needs root and setpriv to run as a user with no account entry";
    const unsigned uid = uidWithoutAccount();
    const fs::path dir = scratch();
    const fs::path cwd = dir / "started-here";
    fs::create_directories(cwd);
    fs::permissions(dir, fs::perms::all);
    fs::permissions(cwd, fs::perms::all);
    Launch how;
    how.before = under({"env", "-u", "HOME", "-u", "XDG_DATA_HOME", "setpriv",
                        "--reuid=" + std::to_string(uid), "--regid=" + std::to_string(uid),
                        "--clear-groups"});
    how.prefs = false;
    how.cwd = cwd;
    how.shared = true;

    const RunResult r = launch(JM_GAME, {}, kAnswerThePrompt, how);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(
        r.timesLogged("prefs: there is no folder to keep them in (HOME is not set and user " +
                      std::to_string(uid) + " has no account entry); playing on without saving"),
        1)
        << r.output;
    ASSERT_EQ(r.of("prefs").size(), 2u) << r.output;  // the read, then the answer
    EXPECT_EQ(r.of("prefs")[1]["value"], 1);
    EXPECT_TRUE(fs::is_empty(cwd)) << fs::directory_iterator(cwd)->path();

    // A place named on the command line is still used.
    const fs::path kept = dir / "kept" / "prefs.json";
    fs::create_directories(kept.parent_path());
    fs::permissions(kept.parent_path(), fs::perms::all);
    const RunResult named = launch(JM_GAME, {"--prefs", kept.string()}, kAnswerThePrompt, how);
    EXPECT_EQ(named.status, 0) << named.output;
    std::ifstream saved(kept);
    ASSERT_TRUE(saved) << named.output;
    EXPECT_EQ(json::parse(saved), json::parse(R"({"privacy": 1})"));
    EXPECT_TRUE(fs::is_empty(cwd));
    fs::remove_all(dir);
}

// Files that lie about their size, or never end, in place of a scene or a script: each is
// refused by its size or cut off at the limit, in well under a second, with no memory spent on
// it. Before, the 10 GB scene was read whole (76 s and over 10 GB of memory here), and a FIFO
// held the game for ever.
TEST(UnfriendlyMachine, FilesThatLieAboutTheirSizeAreRefusedBeforeTheyAreRead) {
    const fs::path dir = scratch();
    fs::create_directories(dir / "scenes");
    const fs::path scene = dir / "scenes" / "Ghost.json";
    const fs::path script = dir / "sparse.script";
    std::ofstream(script).close();
    fs::resize_file(script, 10ull << 30);

    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string exe;
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"a sparse 10 GB scene",
         [&] {
             std::ofstream(scene).close();
             fs::resize_file(scene, 10ull << 30);
         },
         JM_GAME,
         {"--content", dir.string(), "--scene", "Ghost"},
         4,
         scene.string() + ": 10737418240 bytes, more than the 4194304 a scene file may have"},
        {"a scene that never ends",
         [&] { fs::create_symlink("/dev/zero", scene); },
         JM_GAME,
         {"--content", dir.string(), "--scene", "Ghost"},
         4,
         scene.string() + ": more than the 4194304 bytes a scene file may have"},
        {"a scene that is a FIFO nobody writes to reads as empty",
         [&] { ASSERT_EQ(::mkfifo(scene.c_str(), 0600), 0); },
         JM_GAME,
         {"--content", dir.string(), "--scene", "Ghost"},
         4,
         scene.string() + ": "},
        {"a sparse 10 GB script",
         [] {},
         JM_TESTBED,
         {"--content", JM_E2E_CONTENT, "--script", script.string()},
         2,
         script.string() + ": 10737418240 bytes, more than the 4194304 a script may have"},
        {"a script that never ends",
         [] {},
         JM_TESTBED,
         {"--content", JM_E2E_CONTENT, "--script", "/dev/zero"},
         2,
         "/dev/zero: more than the 4194304 bytes a script may have"},
    };
    for (const Case& c : cases) {
        std::error_code gone;
        fs::remove(scene, gone);
        c.prepare();
        Launch how;
        how.before = kTimeLimit;
        const RunResult r = launch(c.exe, c.args, "", how);
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.what << "\n" << r.output;
    }
    fs::remove_all(dir);
}

}  // namespace
