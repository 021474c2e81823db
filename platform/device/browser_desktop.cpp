// The desktop's page opener: an outside program started without a shell.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include "platform/device/browser.h"

extern char** environ;

namespace engine {

namespace {

// The opener's file. A bare name is looked for in the absolute folders of PATH only: an empty
// entry or "." would run whatever the current folder holds under that name.
std::string findProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        if (!folder.starts_with('/')) continue;
        std::string candidate(folder);
        candidate += '/';
        candidate += name;
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

}  // namespace

SystemBrowser::SystemBrowser(Log& log, std::string opener)
    : log_(log), opener_(std::move(opener)) {}

bool SystemBrowser::open(const std::string& requested) {
    // Only a web address, or the file: address this seam made itself for a page of ours.
    const std::string url = addressFor(requested, log_);
    if (url.empty()) return false;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // The headless trace goes to stdout, so the opener must not write there; its stderr stays
    // for whoever reads the terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // A game may block or ignore signals for itself; the browser it starts should not inherit
    // that, and should not die with the game's terminal either.
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes,
        static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP));

    std::string program = findProgram(opener_);
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = -1;
    const int error = program.empty() ? ENOENT
                                      : posix_spawn(&child, program.c_str(), &actions, &attributes,
                                                    argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        log_.write("browser: cannot start " + opener_ + " (" + std::strerror(error) +
                   (program.empty() ? " in the absolute folders of PATH" : "") +
                   "); page not opened: " + quotedAddress(url));
        return false;
    }

    // Reaping on a detached thread keeps the game's frame loop free and leaves no zombie behind,
    // without claiming SIGCHLD, which other parts of the process may rely on.
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace engine
