#include "platform/device/int_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {
namespace {

// A store of a few integers is a few dozen bytes; anything this large is not ours.
constexpr off_t kMaxFileBytes = 64 * 1024;

std::string errnoText(int error) {
    return std::strerror(error);
}

std::string describeType(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::number_float:
            return "a fraction";
        default:
            return "a number";
    }
}

std::optional<int> asInt(const nlohmann::json& value) {
    constexpr long long kLow = std::numeric_limits<int>::min();
    constexpr long long kHigh = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        const auto wide = value.get<unsigned long long>();
        if (wide <= static_cast<unsigned long long>(kHigh)) return static_cast<int>(wide);
    } else if (value.is_number_integer()) {
        const auto wide = value.get<long long>();
        if (wide >= kLow && wide <= kHigh) return static_cast<int>(wide);
    }
    return std::nullopt;
}

std::string whyNotInt(const nlohmann::json& value) {
    if (value.is_number_integer()) return "out of the integer range";
    return describeType(value) + ", not an integer";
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

struct ReadResult {
    std::string bytes;
    int error = 0;  // errno of the failed step, 0 when the bytes were read
    bool tooLarge = false;
};

ReadResult readWholeFile(const std::filesystem::path& file) {
    ReadResult result;
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        result.error = errno;
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.error = errno;
        return result;
    }
    if (S_ISDIR(info.st_mode)) {
        result.error = EISDIR;
        return result;
    }
    if (info.st_size > kMaxFileBytes) {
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
        if (static_cast<off_t>(result.bytes.size()) > kMaxFileBytes) {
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

}  // namespace

IntStore::IntStore(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {}

std::filesystem::path IntStore::defaultPath() {
    const std::filesystem::path app = std::filesystem::path("juicemaker") / "prefs.json";
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME");
        dataHome != nullptr && dataHome[0] == '/') {
        return std::filesystem::path(dataHome) / app;
    }
    std::filesystem::path home;
    if (const char* envHome = std::getenv("HOME"); envHome != nullptr && envHome[0] != '\0') {
        home = envHome;
    } else if (const passwd* entry = ::getpwuid(::getuid());
               entry != nullptr && entry->pw_dir != nullptr) {
        home = entry->pw_dir;
    } else {
        return app;  // no home at all: keep the values beside the game rather than nowhere
    }
    return home / ".local" / "share" / app;
}

void IntStore::loadOnce() {
    if (loaded_) return;
    loaded_ = true;

    const std::string where = "prefs: " + file_.string();
    const std::string after = "; starting with no stored values";
    ReadResult read = readWholeFile(file_);
    if (read.error == ENOENT) return;  // never saved yet: nothing to report
    if (read.error != 0) {
        log_.write(where + " cannot be read (" + errnoText(read.error) + ")" + after);
        return;
    }
    if (read.tooLarge) {
        log_.write(where + " is corrupt (larger than " + std::to_string(kMaxFileBytes) + " bytes)" +
                   after);
        return;
    }
    if (read.bytes.find_first_not_of(" \t\r\n") == std::string::npos) {
        log_.write(where + " is corrupt (the file is empty)" + after);
        return;
    }

    nlohmann::json document;
    try {
        document = nlohmann::json::parse(read.bytes);
    } catch (const nlohmann::json::parse_error& error) {
        log_.write(where + " is corrupt (parse error at byte " + std::to_string(error.byte) + ")" +
                   after);
        return;
    }
    if (!document.is_object()) {
        log_.write(where + " is corrupt (the top level is " + describeType(document) +
                   ", not an object)" + after);
        return;
    }

    // Keep every good entry and name the bad ones, so one damaged value costs only itself.
    std::string bad;
    for (const auto& [key, value] : document.items()) {
        if (std::optional<int> number = asInt(value)) {
            values_[key] = *number;
            continue;
        }
        if (!bad.empty()) bad += "; ";
        bad += "\"" + key + "\" is " + whyNotInt(value);
    }
    if (!bad.empty()) {
        log_.write(where + " is corrupt (" + bad + "); ignoring " +
                   (values_.empty() ? "every stored value" : "those values"));
    }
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

// Write a sibling temporary file, make it durable, then rename it over the old one: a crash or
// a full disk at any point leaves either the old file or the new one, never half of either.
bool IntStore::save() {
    const std::filesystem::path directory =
        file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
    auto fail = [&](const std::string& step, int error) {
        log_.write("prefs: could not save " + file_.string() + " (" + step + ": " +
                   errnoText(error) + "); the value holds only until the game closes");
        return false;
    };

    std::error_code created;
    std::filesystem::create_directories(directory, created);
    if (created) return fail("create directory " + directory.string(), created.value());

    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, stored] : values_) document[key] = stored;
    const std::string bytes = document.dump(2) + "\n";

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

    if (::fchmod(fd.get(), 0644) != 0) return failAndRemove("chmod", errno);
    if (!writeAll(fd.get(), bytes)) return failAndRemove("write", errno);
    if (::fsync(fd.get()) != 0) return failAndRemove("fsync", errno);
    if (fd.release() != 0) return failAndRemove("close", errno);
    if (::rename(temp.c_str(), file_.c_str()) != 0) return failAndRemove("rename", errno);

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
