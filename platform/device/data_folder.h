#pragma once
// Where a user's own data goes when the command line names no place: the XDG data folder, else
// the share folder under the user's home. A run with no usable home (no HOME and no account
// entry, as in some containers and service managers) has nowhere: it must never fall back to
// the current folder, which may be anyone's.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// What the lookup sees of the process: its environment and its account.
struct UserFolders {
    std::optional<std::string> xdgDataHome;  // as set, unset when nullopt
    std::optional<std::string> home;
    std::optional<std::string> accountHome;  // the account entry's home; nullopt: no entry
    unsigned uid = 0;

    static UserFolders ofThisProcess();
};

struct DataFolder {
    std::filesystem::path folder;  // empty: nowhere usable
    std::string whyNone;           // then: why, in words for the log
};

// XDG_DATA_HOME when absolute (the folder may be made), else <home>/.local/share with the first
// home that is an absolute path to an existing folder: HOME, then the account's. A home is never
// created: one that is missing is not this user's to make.
DataFolder userDataFolder(const UserFolders& user);

}  // namespace engine
