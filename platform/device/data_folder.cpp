/*
 * Chooses the folder for a user's data in two stages: a snapshot of the environment and account is
 * taken, then the choice is made from that snapshot and a look at the disk. Candidates are tried
 * in order and the first usable one wins. The result carries either a folder or the reasons there
 * is none, and nothing is created here.
 */
#include "platform/device/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// Copies the value, because a later change to the environment may invalidate getenv's pointer. Set
// but empty stays distinct from unset.
std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

// Empty when the home can hold the data folder, else what is wrong with it.
std::string homeProblem(const std::string& named, const std::string& home) {
    if (home.empty()) return named + " is empty";
    if (home.front() != '/') return named + " is not an absolute path (" + home + ")";
    std::error_code error;
    // The error_code overload does not throw for a failed lookup; a home that cannot be examined
    // counts as not a folder.
    if (!std::filesystem::is_directory(home, error))
        return named + " (" + home + ") is not a folder";
    return "";
}

}  // namespace

UserFolders UserFolders::ofThisProcess() {
    UserFolders user;
    user.xdgDataHome = variable("XDG_DATA_HOME");
    user.home = variable("HOME");
    user.uid = ::getuid();
    // getpwuid_r: a passwd lookup may run while another thread asks the same.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing entry also returns 0, with found left null, so both are tested. The entry's
    // strings point into the buffer and must be copied before it goes.
    if (::getpwuid_r(user.uid, &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr)
        user.accountHome = found->pw_dir != nullptr ? found->pw_dir : "";
    return user;
}

DataFolder userDataFolder(const UserFolders& user) {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (user.xdgDataHome && !user.xdgDataHome->empty() && user.xdgDataHome->front() == '/')
        return {*user.xdgDataHome, ""};

    // These reach the caller only if both homes fail; a usable account home discards the complaint
    // about HOME.
    std::vector<std::string> problems;
    if (!user.home) {
        problems.push_back("HOME is not set");
    } else if (auto problem = homeProblem("HOME", *user.home); !problem.empty()) {
        problems.push_back(problem);
    } else {
        return {std::filesystem::path(*user.home) / ".local" / "share", ""};
    }

    const std::string account = "user " + std::to_string(user.uid);
    if (!user.accountHome) {
        problems.push_back(account + " has no account entry");
    } else if (auto problem = homeProblem("the home of " + account, *user.accountHome);
               !problem.empty()) {
        problems.push_back(problem);
    } else {
        return {std::filesystem::path(*user.accountHome) / ".local" / "share", ""};
    }

    std::string why;
    // Reaching this point with the variable set means it was empty or relative. Without it, the
    // text might read "HOME is not set and user 1000 has no account entry".
    if (user.xdgDataHome) why = "XDG_DATA_HOME is not an absolute path, ";
    for (std::size_t i = 0; i < problems.size(); ++i) why += (i == 0 ? "" : " and ") + problems[i];
    return {{}, why};
}

}  // namespace engine
