// The game on a machine that works against it: no home folder, sound devices that hang, files
// that claim to be enormous or never end. Each case runs the real executable, under a time limit
// so that a regression fails instead of hanging the suite.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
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

// A sound server that accepts a connection and never answers, as a hung one does.
class SilentSoundServer {
  public:
    explicit SilentSoundServer(const fs::path& socketPath) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(fd_, 16), 0);  // connections wait in the queue, never accepted
    }
    ~SilentSoundServer() { ::close(fd_); }
    SilentSoundServer(const SilentSoundServer&) = delete;
    SilentSoundServer& operator=(const SilentSoundServer&) = delete;
    bool wasCalled() const {
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0) return false;
        ::close(client);
        return true;
    }

  private:
    int fd_ = -1;
};

double firstFrameMs(const fs::path& stats) {
    std::ifstream in(stats);
    if (!in) return -1;
    return json::parse(in).value("first_frame_ms", -1.0);
}

// Sound devices that misbehave, each in a window (SDL's offscreen video, no display needed).
// Before: the hung server held the first frame for 30 s, the FIFO held the game for ever before
// its first frame, and the device with a long buffer held the exit for as long as the buffer
// lasts (60 s for a 60 s buffer; ten minutes here, so that no slow machine mistakes one for the
// other). The game draws at once, plays silently and says so once, and exits without waiting.
// Each device plays five seconds in real time, so each is a case of its own that runs beside the
// others.
struct HangingDevice {
    const char* name;
    const char* what;
    // The environment that makes this device, given the case's scratch folder.
    std::function<std::vector<std::string>(const fs::path&)> environment;
    int saysSilently;  // times the log says the game plays silently
};

void PrintTo(const HangingDevice& d, std::ostream* out) {
    *out << d.what;
}

class ASoundDeviceThatHangs : public ::testing::TestWithParam<HangingDevice> {};

TEST_P(ASoundDeviceThatHangs, NeverHoldsTheGame) {
    const HangingDevice& c = GetParam();
    const fs::path dir = scratch();
    const fs::path fifo = dir / "sound.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    SilentSoundServer server(dir / "pulse.sock");
    const bool pulseThere = ::dlopen("libpulse.so.0", RTLD_LAZY | RTLD_NOLOAD) != nullptr ||
                            ::dlopen("libpulse.so.0", RTLD_LAZY) != nullptr;
    const std::string silently = "the sound device did not open within 3 s; playing silently";

    // A window on SDL's offscreen video leaves leaks of that video stack at exit, in libraries
    // it has already unloaded, sound or no sound (--mute too): the sanitizer build's leak check
    // is off for these runs. That a stuck sound thread leaks nothing is the sound device's own
    // test.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string noLeakCheck =
        "ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":detect_leaks=0";
    Launch how;
    how.before = under({"env", "SDL_VIDEODRIVER=offscreen", noLeakCheck});
    for (const std::string& variable : c.environment(dir)) how.before.push_back(variable);
    how.headless = false;
    const fs::path stats = dir / "stats.json";
    // The robot plays by touch for five seconds in real time, past the time the device is
    // given: it answers the privacy question and presses Play.
    const RunResult r =
        launch(JM_GAME, {"--autoplay", "--max-seconds", "5", "--stats", stats.string()}, "", how);
    EXPECT_EQ(r.status, 3) << c.what << " (124: it hung)\n" << r.output;
    const double firstFrame = firstFrameMs(stats);
    EXPECT_GE(firstFrame, 0) << c.what;
    EXPECT_LT(firstFrame, 15000) << c.what;
    // Under load the sound library may give up on the silent server itself before the
    // game's own 3 s are up: either way the game plays silently and says so once.
    int saidSilent = r.timesLogged(silently);
    for (const auto& e : r.of("log"))
        saidSilent += e.value("line", "").rfind("no sound device, playing silently: ", 0) == 0;
    EXPECT_EQ(saidSilent, c.saysSilently) << c.what << "\n" << r.output;
    EXPECT_FALSE(r.of("sound").empty()) << c.what << ": the game still plays its sounds";
    std::vector<std::string> tapped;
    for (const auto& tap : r.of("tap")) tapped.push_back(tap.value("object", ""));
    EXPECT_GE(tapped.size(), 2u) << c.what << "\n" << r.output;
    if (tapped.size() >= 2) {
        EXPECT_EQ(tapped[0], "privacyno") << c.what;
        EXPECT_EQ(tapped[1], "play") << c.what;
    }
    // Only the server's own case sends the sound library to it.
    if (pulseThere && c.name == std::string("ServerThatNeverAnswers")) {
        EXPECT_TRUE(server.wasCalled()) << "the game never asked the sound server";
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    UnfriendlyMachine, ASoundDeviceThatHangs,
    ::testing::Values(HangingDevice{"ServerThatNeverAnswers", "a sound server that never answers",
                                    [](const fs::path& dir) {
                                        return std::vector<std::string>{
                                            "SDL_AUDIODRIVER=pulseaudio",
                                            "PULSE_SERVER=unix:" + (dir / "pulse.sock").string()};
                                    },
                                    1},
                      HangingDevice{"DiskDriverIntoAFifoNobodyReads",
                                    "the disk driver writing into a FIFO nobody reads",
                                    [](const fs::path& dir) {
                                        return std::vector<std::string>{
                                            "SDL_AUDIODRIVER=disk",
                                            "SDL_DISKAUDIOFILE=" + (dir / "sound.fifo").string()};
                                    },
                                    1},
                      HangingDevice{"BufferThatLastsTenMinutes",
                                    "a device whose buffer lasts ten minutes",
                                    [](const fs::path&) {
                                        return std::vector<std::string>{
                                            "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=/dev/null",
                                            "SDL_DISKAUDIODELAY=600000"};
                                    },
                                    0}),
    [](const ::testing::TestParamInfo<HangingDevice>& c) { return c.param.name; });

}  // namespace
