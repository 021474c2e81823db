#include "platform/content/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

  private:
    int fd_;
};

// "10737418240 bytes, more than the 4194304 a scene file may have"
std::string tooLarge(unsigned long long bytes, std::size_t limit, const std::string& what) {
    return std::to_string(bytes) + " bytes, more than the " + std::to_string(limit) + " " + what +
           " may have";
}

// What has no size to tell: "more than the 4194304 bytes a scene file may have".
std::string goesOn(std::size_t limit, const std::string& what) {
    return "more than the " + std::to_string(limit) + " bytes " + what + " may have";
}

}  // namespace

BoundedRead readBoundedFile(const std::filesystem::path& file, std::size_t limit,
                            const std::string& what) {
    BoundedRead result;
    // Non-blocking only for the open, so that a FIFO without a writer cannot hold it; reads
    // then wait as usual for a writer that is there.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        result.error = std::strerror(errno);
        return result;
    }
    result.opened = true;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.error = std::string("cannot look at it: ") + std::strerror(errno);
        return result;
    }
    const bool regular = S_ISREG(info.st_mode);
    if (regular && static_cast<unsigned long long>(info.st_size) > limit) {
        result.error = tooLarge(static_cast<unsigned long long>(info.st_size), limit, what);
        return result;
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    if (regular) result.bytes.reserve(static_cast<std::size_t>(info.st_size));

    // One byte past the limit tells a file of exactly the limit from a longer one.
    char buffer[65536];
    while (result.bytes.size() <= limit) {
        const std::size_t want = std::min(sizeof buffer, limit + 1 - result.bytes.size());
        const ssize_t got = ::read(fd.get(), buffer, want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.error = std::string("cannot read it: ") + std::strerror(errno);
            result.bytes.clear();
            return result;
        }
        if (got == 0) return result;
        result.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    // A stream that goes on, or a regular file that grew since it was looked at.
    result.error = goesOn(limit, what);
    result.bytes.clear();
    return result;
}

}  // namespace engine
