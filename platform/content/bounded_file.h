#pragma once
// Reading a content file whole, within a limit that holds before the first byte is read: a
// regular file is refused by its size, and anything else (a FIFO, /dev/zero, a terminal) is
// read no further than the limit. A file that claims 10 GB, or never ends, costs nothing.
// Opening never waits for a FIFO's writer: a FIFO nobody writes to reads as empty.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct BoundedRead {
    std::string bytes;
    std::string error;    // empty when the bytes are the whole file; else what went wrong
    bool opened = false;  // false: the file could not be opened, and `error` says why
    bool ok() const { return error.empty(); }
};

// `what` names the kind of file in the error ("a scene file"): "<N> bytes, more than the
// <limit> a scene file may have".
BoundedRead readBoundedFile(const std::filesystem::path& file, std::size_t limit,
                            const std::string& what);

}  // namespace engine
