#include "platform/device/browser.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace engine {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

std::string_view hostOf(std::string_view authority) {
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    if (!authority.empty() && authority.front() == '[') {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos || close == 1) return {};
        return authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

// Quoted so that a refused address with odd characters still reads as one value in the log.
std::string quoted(std::string_view url) {
    std::string out = "\"";
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '"' || c == '\\') {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string refusal(std::string_view url) {
    return "browser: refused to open " + quoted(url) + ": not an http(s) web address";
}

}  // namespace

bool isWebAddress(std::string_view url) {
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (startsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    return !hostOf(rest.substr(0, rest.find_first_of("/?#"))).empty();
}

SystemBrowser::SystemBrowser(Log& log, std::string opener)
    : log_(log), opener_(std::move(opener)) {}

bool SystemBrowser::open(const std::string& url) {
    if (!isWebAddress(url)) {
        log_.write(refusal(url));
        return false;
    }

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

    std::string program = opener_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = -1;
    int error = posix_spawnp(&child, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        log_.write("browser: cannot start " + opener_ + " (" + std::strerror(error) +
                   "); page not opened: " + quoted(url));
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

RecordingBrowser::RecordingBrowser(Log& log) : log_(log) {}

bool RecordingBrowser::open(const std::string& url) {
    if (!isWebAddress(url)) {
        refused_.push_back(url);
        log_.write(refusal(url));
        return false;
    }
    opened_.push_back(url);
    if (onOpen) onOpen(url);
    return true;
}

}  // namespace engine
