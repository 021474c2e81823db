// What the store does with whatever it finds at its path: things that are not files, links,
// and the temporary files of saves that never finished.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/device/int_store.h"
#include "tests/unit/device/int_store_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using int_store_test::IntStoreTest;
using Values = std::map<std::string, int>;

// Uses lstat so that a link is reported as a link and not as what it points to. Only the type bits
// are returned, and 0 means nothing could be examined there. That lets a test notice a link or
// device having been swapped for a regular file.
mode_t kindAt(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & S_IFMT;
}

// Reading must neither hang (a FIFO) nor read elsewhere, and saving must leave the thing there
// exactly what it was: the device node, the FIFO, the folder.
TEST_F(IntStoreTest, WhatIsNotAFileIsNeitherReadNorReplaced) {
    // The text in `says` is the middle of the first log line, between the store's path and the
    // note about playing without stored values.
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path& root)> prepare;  // returns what must survive
        std::string says;
    };
    const std::vector<Case> cases = {
        {"FIFO",
         [](const fs::path& root) {
             // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be
             // used in a lambda that returns a path.
             EXPECT_EQ(::mkfifo((root / "prefs.json").c_str(), 0600), 0);
             return root / "prefs.json";
         },
         "is a FIFO, not a file"},
        {"socket",
         [](const fs::path& root) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string name = (root / "prefs.json").string();
             // Copying one byte less than the array holds keeps the final zero from the
             // initialiser. The bind below creates the socket's entry in the folder, and that
             // entry stays after the descriptor is closed.
             std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
             EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
                 << name;
             ::close(fd);
             return root / "prefs.json";
         },
         "is a socket, not a file"},
        {"link to a device",
         [](const fs::path& root) {
             // What must survive is the device itself, not just the link: a save that followed the
             // link and renamed a file over its target would replace the device when run as root.
             fs::create_symlink("/dev/null", root / "prefs.json");
             return fs::path("/dev/null");
         },
         "(a link to /dev/null) is a device, not a file"},
        {"folder",
         [](const fs::path& root) {
             fs::create_directory(root / "prefs.json");
             return root / "prefs.json";
         },
         "is a directory, not a file"},
        {"links in a loop",
         [](const fs::path& root) {
             // Each link names the other, so following either fails, while lstat still sees both
             // as links and can compare them before and after.
             fs::create_symlink("other.json", root / "prefs.json");
             fs::create_symlink("prefs.json", root / "other.json");
             return root / "other.json";
         },
         "cannot be looked at (Too many levels of symbolic links)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root = dir_ / c.what;
        fs::create_directory(root);
        const fs::path survivor = c.prepare(root);
        // The kinds and the folder listing are taken before the store exists, so that any change
        // found later is the store's doing. The path and the survivor differ for the two link
        // cases and are checked separately.
        const mode_t kind = kindAt(survivor);
        const mode_t pathKind = kindAt(root / "prefs.json");
        const std::vector<std::string> before = entries(root);

        Log log;
        IntStore store(root / "prefs.json", log);
        EXPECT_EQ(store.getOr("privacy", 0), 0);
        EXPECT_FALSE(store.set("privacy", 1));
        EXPECT_EQ(store.get("privacy"), 1) << "the value holds for this run";

        EXPECT_EQ(kindAt(survivor), kind);
        EXPECT_EQ(kindAt(root / "prefs.json"), pathKind);
        EXPECT_EQ(entries(root), before);
        // One line for the read and one for the failed save. The later get() adds nothing, since
        // it is answered from memory.
        ASSERT_EQ(log.lines().size(), 2u) << ::testing::PrintToString(log.lines());
        EXPECT_EQ(log.lines()[0], "prefs: " + (root / "prefs.json").string() + " " + c.says +
                                      "; playing without stored values and without saving")
            << log.lines()[0];
        EXPECT_NE(log.lines()[1].find("could not save"), std::string::npos) << log.lines()[1];
    }
}

// A link stays a link: its target is read, and saved beside the target, atomically.
TEST_F(IntStoreTest, LinksAreFollowedToTheFileTheyNameAndStayLinks) {
    struct Case {
        const char* what;
        std::string linkTo;      // relative to the link's folder unless absolute
        std::string targetText;  // empty: the target does not exist
        Values before;
    };
    const std::vector<Case> cases = {
        {"relative link",
         "../real/prefs.json",
         R"({"privacy": 1, "volume": 4})",
         {{"privacy", 1}, {"volume", 4}}},
        {"absolute link", "", R"({"volume": 4})", {{"volume", 4}}},
        {"link to a link", "second", R"({"volume": 4})", {{"volume", 4}}},
        {"dangling link", "../real/prefs.json", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root = dir_ / c.what;
        fs::create_directories(root / "game");
        fs::create_directories(root / "real");
        const fs::path link = root / "game" / "prefs.json";
        const fs::path target = root / "real" / "prefs.json";
        if (!c.targetText.empty()) writeFile(target, c.targetText);
        // "second" builds a chain, link to second to target. An empty linkTo stands for the
        // target's absolute path. The relative text is resolved from the game folder, so ../real
        // leads to the sibling folder.
        if (c.linkTo == "second") {
            fs::create_symlink(target, root / "game" / "second");
            fs::create_symlink("second", link);
        } else {
            fs::create_symlink(c.linkTo.empty() ? target : fs::path(c.linkTo), link);
        }
        const std::vector<std::string> gameFolder = entries(root / "game");

        Log log;
        IntStore store(link, log);
        // Volume is 4 in each row that has a target file and absent for the dangling link, which
        // counts as a file not made yet and is not logged.
        EXPECT_EQ(store.get("volume"),
                  c.before.count("volume") ? std::optional<int>(4) : std::nullopt);
        EXPECT_TRUE(store.set("privacy", 2));
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();

        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(entries(root / "game"), gameFolder) << "nothing is written beside the link";
        EXPECT_EQ(entries(root / "real"), std::vector<std::string>{"prefs.json"});
        // The save merges with what was read through the link: privacy 1 and volume 4 become
        // privacy 2 and volume 4, while the dangling link's new file holds privacy 2 alone.
        Values after = c.before;
        after["privacy"] = 2;
        EXPECT_EQ(IntStore::parse(readFile(target)).values, after);
    }
}

// Unlike the dangling link above, the folder of the target is missing too. The store makes missing
// folders for a plain path, but here it must fail the save instead of creating a folder at the far
// end of a link.
TEST_F(IntStoreTest, ALinkIntoAMissingFolderIsNotMadeReal) {
    const fs::path link = dir_ / "prefs.json";
    fs::create_symlink(dir_ / "unmounted" / "prefs.json", link);
    Log log;
    IntStore store(link, log);
    EXPECT_FALSE(store.set("privacy", 1));
    EXPECT_FALSE(fs::exists(dir_ / "unmounted"));
    EXPECT_TRUE(log.contains("No such file or directory")) << log.lines().back();
}

// A save killed part way leaves its temporary file behind; the next save removes it, but only
// files of that exact form, of ours, and not held by a save in progress.
TEST_F(IntStoreTest, TheNextSaveRemovesWhatAKilledSaveLeftBehind) {
    const fs::path file = dir_ / "prefs.json";
    const std::string old = IntStore::serialise({{"privacy", 1}});
    writeFile(file, old);

    // A file-size limit kills a process in the middle of its write, just as a kill -9 would.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The serialised values are longer than 8 bytes, so the child writes the start of its
        // temporary file and is then stopped by SIGXFSZ.
        rlimit tiny{8, 8};
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        // An ignored signal would be inherited through fork and turn the kill into a mere write
        // error, after which the store could tidy up. The default action ends the process on the
        // spot.
        std::signal(SIGXFSZ, SIG_DFL);
        Log log;
        IntStore dying(file, log);
        dying.set("volume", 3);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // If the child got through set() it would exit with 0 and fail here, so the checks below run
    // only after a real kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_EQ(readFile(file), old) << "a killed save leaves the old file";
    std::vector<std::string> left;
    for (const std::string& name : entries(dir_)) {
        if (name.rfind(".prefs.json.", 0) == 0) left.push_back(name);
    }
    ASSERT_EQ(left.size(), 1u) << ::testing::PrintToString(entries(dir_));

    // Beside it: a save of another copy of the game in progress, and files that are not ours.
    const fs::path busy = dir_ / ".prefs.json.Busy42";
    writeFile(busy, "{");
    const int held = ::open(busy.c_str(), O_RDONLY);
    // A flock belongs to this opening of the file, so it holds off the store even within the same
    // process. It is released only after the save, when the descriptor is closed.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    writeFile(dir_ / ".prefs.json.backup1", "mine");
    writeFile(dir_ / ".other.json.abcdef", "mine");
    writeFile(dir_ / "elsewhere", "keep");
    fs::create_symlink(dir_ / "elsewhere", dir_ / ".prefs.json.linked");
    // Listed in the byte order that entries() sorts by, capitals before small letters. The killed
    // save's file is the one name missing.
    const std::vector<std::string> others = {".other.json.abcdef",  ".prefs.json.Busy42",
                                             ".prefs.json.backup1", ".prefs.json.linked",
                                             "elsewhere",           "prefs.json"};

    Log log;
    IntStore store(file, log);
    EXPECT_TRUE(store.set("volume", 3));
    ::close(held);

    EXPECT_EQ(entries(dir_), others);
    EXPECT_EQ(readFile(dir_ / "elsewhere"), "keep");
    EXPECT_EQ(IntStore::parse(readFile(file)).values, (Values{{"privacy", 1}, {"volume", 3}}));
    // The count is 1, so files that were passed over are not reported as removed.
    EXPECT_TRUE(log.contains("prefs: removed 1 temporary file left in " + dir_.string() +
                             " by an interrupted save"))
        << ::testing::PrintToString(log.lines());
}

}  // namespace
}  // namespace engine
