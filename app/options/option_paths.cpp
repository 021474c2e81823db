/*
 * Checks the paths held in an Options and returns the first problem found as a message, or "" when
 * there is none. Options left empty are skipped, and the two helpers test whether the stats file
 * and the screenshot folder can be written. The screenshot folder comes last because testing it
 * may create it, so a bad content folder or stats path leaves the disk as it was.
 */
#include "app/options/option_paths.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

namespace {

std::string writableFolder(const std::string& option, const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return option + " " + dir + ": cannot make the folder: " + ec.message();
    if (!fs::is_directory(dir, ec)) return option + " " + dir + ": not a folder";
    // Adding a file to a folder takes search permission as well as write permission, hence both
    // flags.
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return option + " " + dir + ": cannot write in the folder";
    return "";
}

// The file may not exist yet, but the folder it goes in must.
std::string writableFile(const std::string& option, const std::string& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) return option + " " + file + ": a folder, not a file";
    const fs::path parent = fs::path(file).parent_path();
    // A bare "stats.txt" has no parent path, so the current folder is tested; "out/stats.txt"
    // tests "out".
    const fs::path folder = parent.empty() ? fs::path(".") : parent;
    if (!fs::is_directory(folder, ec))
        return option + " " + file + ": no folder " + folder.string();
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return option + " " + file + ": cannot write in " + folder.string();
    return "";
}

}  // namespace

std::string preparePaths(const Options& o) {
    std::error_code ec;
    if (!o.contentDir.empty() && !fs::is_directory(o.contentDir, ec))
        return "--content " + o.contentDir + ": no such folder";
    if (!o.statsFile.empty())
        if (auto problem = writableFile("--stats", o.statsFile); !problem.empty()) return problem;
    if (!o.screenshotDir.empty())
        if (auto problem = writableFolder("--screenshot-dir", o.screenshotDir); !problem.empty())
            return problem;
    return "";
}

}  // namespace app
