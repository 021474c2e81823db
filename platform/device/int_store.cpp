#include "platform/device/int_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/device/data_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string errnoText(int error) {
    return std::strerror(error);
}

// Keys come from the file, so they are shown as JSON writes them: a newline or a control
// character in one cannot break the log line, and a huge one cannot flood it.
std::string shownKey(const std::string& key) {
    constexpr std::size_t kLongest = 60;
    const std::string shown = key.size() > kLongest ? key.substr(0, kLongest) + "..." : key;
    return nlohmann::json(shown).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const char* describeKind(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Close and report, because close() is where some filesystems first say a write failed.
    int release() {
        int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

// Where the path leads. Only links at the path itself are followed here (the system follows
// those among its folders): a save must replace what the link points to, not the link.
struct Location {
    fs::path target;
    bool followedLink = false;
    int error = 0;  // errno of looking at the target; ENOENT when nothing is there yet
    mode_t mode = 0;
};

Location locate(const fs::path& file) {
    constexpr int kMostLinks = 40;  // the system's own limit on links in a row
    Location where{file};
    for (int links = 0;; ++links) {
        struct stat info {};
        if (::lstat(where.target.c_str(), &info) != 0) {
            where.error = errno;
            return where;
        }
        if (!S_ISLNK(info.st_mode)) {
            where.mode = info.st_mode;
            return where;
        }
        if (links == kMostLinks) {
            where.error = ELOOP;
            return where;
        }
        std::error_code failed;
        const fs::path next = fs::read_symlink(where.target, failed);
        if (failed) {
            where.error = failed.value();
            return where;
        }
        where.target = next.is_absolute() ? next : where.target.parent_path() / next;
        where.followedLink = true;
    }
}

struct ReadResult {
    std::string bytes;
    int error = 0;        // errno of the failed step, 0 when the bytes were read
    mode_t notAFile = 0;  // the kind of thing found instead of a regular file
    bool tooLarge = false;
};

ReadResult readWholeFile(const fs::path& file) {
    ReadResult result;
    // Non-blocking and without following a link: if a FIFO or a link was put here after the
    // path was looked at, opening it must neither hang the game nor go elsewhere.
    FileDescriptor fd(
        ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY));
    if (fd.get() < 0) {
        result.error = errno;
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.error = errno;
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.notAFile = info.st_mode;
        return result;
    }
    if (static_cast<std::size_t>(info.st_size) > IntStore::kMaxFileBytes) {
        result.tooLarge = true;
        return result;
    }
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.error = errno;
            return result;
        }
        if (got == 0) break;
        result.bytes.append(buffer, static_cast<std::size_t>(got));
        if (result.bytes.size() > IntStore::kMaxFileBytes) {
            result.tooLarge = true;
            return result;
        }
    }
    return result;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// ".prefs.json.XXXXXX" as mkostemp fills it in: six letters or digits.
bool isTemporaryName(const std::string& name, const std::string& fileName) {
    const std::string prefix = "." + fileName + ".";
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

// A save holds a lock on its temporary file until the rename, and a killed process holds none:
// a temporary file of ours that can be locked was left by a save that never finished. Another
// copy of the game saving at this moment keeps its lock, so its file stays.
int removeLeftTemporaries(const fs::path& directory, const std::string& fileName) {
    int removed = 0;
    std::error_code failed;
    for (fs::directory_iterator entry(directory, failed), end; !failed && entry != end;
         entry.increment(failed)) {
        const fs::path candidate = entry->path();
        if (!isTemporaryName(candidate.filename().string(), fileName)) continue;
        FileDescriptor fd(
            ::open(candidate.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
        struct stat info {};
        if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid()) {
            continue;
        }
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && ::unlink(candidate.c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace

IntStore::IntStore(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {}

std::unique_ptr<IntStore> IntStore::nowhere(std::string why, Log& log) {
    auto store = std::make_unique<IntStore>(std::filesystem::path(), log);
    store->nowhere_ = std::move(why);
    return store;
}

std::filesystem::path IntStore::defaultPath() {
    const DataFolder data = userDataFolder(UserFolders::ofThisProcess());
    if (data.folder.empty()) return {};
    return data.folder / "juicemaker" / "prefs.json";
}

std::unique_ptr<IntStore> IntStore::atDefaultPath(Log& log) {
    const DataFolder data = userDataFolder(UserFolders::ofThisProcess());
    if (data.folder.empty())
        return nowhere("there is no folder to keep them in (" + data.whyNone + ")", log);
    return std::make_unique<IntStore>(data.folder / "juicemaker" / "prefs.json", log);
}

void IntStore::loadOnce() {
    if (loaded_) return;
    loaded_ = true;
    if (!nowhere_.empty()) {
        log_.write("prefs: " + nowhere_ + "; playing on without saving");
        return;
    }

    const Location where = locate(file_);
    target_ = where.target;
    followedLink_ = where.followedLink;
    std::string named = "prefs: " + file_.string();
    if (followedLink_ && where.error == 0) named += " (a link to " + target_.string() + ")";
    const std::string keptAside = "; it is kept aside before anything is saved over it";
    auto refuse = [&](const std::string& what) {
        neverSave_ = true;
        refusal_ = what;
        log_.write(named + " " + what + "; playing without stored values and without saving");
    };

    // Nothing stored yet; a save creates the file, or says why it cannot.
    if (where.error == ENOENT || where.error == ENOTDIR) return;
    if (where.error != 0) return refuse("cannot be looked at (" + errnoText(where.error) + ")");
    if (!S_ISREG(where.mode))
        return refuse(std::string("is ") + describeKind(where.mode) + ", not a file");

    ReadResult read = readWholeFile(target_);
    if (read.notAFile != 0) {
        return refuse(std::string("is ") + describeKind(read.notAFile) + ", not a file");
    }
    if (read.error == ENOENT) return;  // removed since it was looked at
    if (read.error != 0) {
        keepAside_ = true;
        log_.write(named + " cannot be read (" + errnoText(read.error) +
                   "); starting with no stored values" + keptAside);
        return;
    }
    if (read.tooLarge) {
        keepAside_ = true;
        log_.write(named + " is corrupt (larger than " + std::to_string(kMaxFileBytes) +
                   " bytes); starting with no stored values" + keptAside);
        return;
    }

    Parsed parsed = parse(read.bytes);
    if (!parsed.unusable.empty()) {
        // An empty file holds nothing to lose, so the next save may simply replace it.
        const bool empty = read.bytes.find_first_not_of(" \t\r\n") == std::string::npos;
        keepAside_ = !empty;
        log_.write(named + " is corrupt (" + parsed.unusable + "); starting with no stored values" +
                   (empty ? "" : keptAside));
        return;
    }
    values_ = std::move(parsed.values);
    if (!parsed.damagedAtAll()) return;

    // Every good value is used and the bad ones are named, so one damaged value costs only
    // itself.
    std::vector<std::string> faults;
    for (const Damage& d : parsed.damaged) faults.push_back(shownKey(d.key) + " is " + d.why);
    faults.insert(faults.end(), parsed.broken.begin(), parsed.broken.end());
    constexpr std::size_t kNamedAtMost = 5;
    std::string bad;
    for (std::size_t i = 0; i < faults.size() && i < kNamedAtMost; ++i) {
        if (!bad.empty()) bad += "; ";
        bad += faults[i];
    }
    if (faults.size() > kNamedAtMost) {
        bad += "; and " + std::to_string(faults.size() - kNamedAtMost) + " more";
    }
    keepAside_ = true;
    const char* ignoring = values_.empty()          ? "every stored value"
                           : parsed.damaged.empty() ? "what cannot be read"
                                                    : "those values";
    log_.write(named + " is corrupt (" + bad + "); ignoring " + ignoring + keptAside);
}

std::optional<int> IntStore::get(const std::string& key) {
    loadOnce();
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

int IntStore::getOr(const std::string& key, int fallback) {
    return get(key).value_or(fallback);
}

bool IntStore::set(const std::string& key, int value) {
    loadOnce();
    values_[key] = value;
    bool saved = save();
    if (onSet) onSet(key, value);
    return saved;
}

// Beside the damaged file, under a name no other file has: a hard link first, so that the
// damaged file never leaves its own name before the new one takes it.
bool IntStore::keepDamagedAside() {
    constexpr int kNames = 9;
    for (int n = 1; n <= kNames; ++n) {
        const std::string aside =
            target_.string() + (n == 1 ? ".damaged" : ".damaged-" + std::to_string(n));
        bool kept = ::link(target_.c_str(), aside.c_str()) == 0;
        if (!kept && errno == ENOENT) {
            keepAside_ = false;  // gone already: nothing left to keep
            return true;
        }
#ifdef RENAME_NOREPLACE
        // Some filesystems have no hard links; moving it is as safe, never over another file.
        if (!kept && errno != EEXIST) {
            kept = ::renameat2(AT_FDCWD, target_.c_str(), AT_FDCWD, aside.c_str(),
                               RENAME_NOREPLACE) == 0;
        }
#endif
        if (kept) {
            keepAside_ = false;
            log_.write("prefs: kept the damaged " + target_.string() + " as " + aside);
            return true;
        }
        if (errno == EEXIST) continue;
        log_.write("prefs: could not keep the damaged " + target_.string() + " aside (" +
                   errnoText(errno) + "), so nothing is saved over it; the value holds only " +
                   "until the game closes");
        return false;
    }
    log_.write("prefs: could not keep the damaged " + target_.string() + " aside (" +
               std::to_string(kNames) + " damaged copies are there already), so nothing is " +
               "saved over it; the value holds only until the game closes");
    return false;
}

// Write a sibling temporary file, make it durable, then rename it over the old one: a crash or
// a full disk at any point leaves either the old file or the new one, never half of either.
bool IntStore::save(int tries) {
    const std::filesystem::path directory =
        target_.has_parent_path() ? target_.parent_path() : std::filesystem::path(".");
    auto fail = [&](const std::string& step, int error) {
        log_.write("prefs: could not save " + file_.string() + " (" + step + ": " +
                   errnoText(error) + "); the value holds only until the game closes");
        return false;
    };
    if (!nowhere_.empty()) return false;  // said once, at the first read
    if (neverSave_) {
        log_.write("prefs: could not save " + file_.string() + " (it " + refusal_ +
                   "); the value holds only until the game closes");
        return false;
    }

    const std::string bytes = serialise(values_);
    if (bytes.size() > kMaxFileBytes) {
        log_.write("prefs: could not save " + file_.string() + " (" +
                   std::to_string(values_.size()) + " values make " + std::to_string(bytes.size()) +
                   " bytes, more than the " + std::to_string(kMaxFileBytes) +
                   " it reads back); the value holds only until the game closes");
        return false;
    }

    // The folder of a link's target is not ours to create: it may be a drive not mounted now.
    if (!followedLink_) {
        std::error_code created;
        std::filesystem::create_directories(directory, created);
        if (created) return fail("create directory " + directory.string(), created.value());
    }
    if (!swept_) {
        swept_ = true;
        if (int removed = removeLeftTemporaries(directory, file_.filename().string())) {
            log_.write("prefs: removed " + std::to_string(removed) + " temporary file" +
                       (removed == 1 ? "" : "s") + " left in " + directory.string() +
                       " by an interrupted save");
        }
    }

    // At -O3 GCC 12 falsely warns of overlapping copies inside "literal" + std::string, a
    // known false report of that compiler; nothing here overlaps.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    std::string tempName = (directory / ("." + file_.filename().string() + ".XXXXXX")).string();
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    std::vector<char> tempPath(tempName.begin(), tempName.end());
    tempPath.push_back('\0');
    FileDescriptor fd(::mkostemp(tempPath.data(), O_CLOEXEC));
    if (fd.get() < 0) return fail("create temporary file", errno);
    const std::string temp(tempPath.data());
    auto failAndRemove = [&](const std::string& step, int error) {
        ::unlink(temp.c_str());
        return fail(step, error);
    };
    // Held until the rename, so that another copy of the game cleaning up sees the file in use.
    FileDescriptor lock(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
    if (lock.get() < 0 || ::flock(lock.get(), LOCK_EX) != 0) return failAndRemove("lock", errno);
    struct stat made {};
    if (::fstat(fd.get(), &made) != 0) return failAndRemove("fstat", errno);
    if (made.st_nlink == 0) {
        // Another copy's clean-up took it in the instant between its creation and the lock.
        if (tries > 1) return save(tries - 1);
        return fail("temporary file removed by another copy of the game", ENOENT);
    }

    if (::fchmod(fd.get(), 0644) != 0) return failAndRemove("chmod", errno);
    if (!writeAll(fd.get(), bytes)) return failAndRemove("write", errno);
    if (::fsync(fd.get()) != 0) return failAndRemove("fsync", errno);
    if (fd.release() != 0) return failAndRemove("close", errno);
    if (keepAside_ && !keepDamagedAside()) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), target_.c_str()) != 0) return failAndRemove("rename", errno);

    // The rename is only durable once the directory entry is; the new file is in place already,
    // so a failure here is worth a line but does not undo the save.
    FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || (::fsync(dir.get()) != 0 && errno != EINVAL)) {
        log_.write("prefs: saved " + file_.string() + " but could not flush its directory (" +
                   errnoText(errno) + ")");
    }
    return true;
}

}  // namespace engine
