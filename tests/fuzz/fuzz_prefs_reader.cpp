// Any bytes as the stored-values file: the store reads what it can use and the game starts;
// nothing aborts. Read through a real file, as the game reads it. Two promises are checked on
// the reader as well: what it reads, a save writes back as the same values; and whatever one
// line of a file holds, the privacy answer on its own line after it is kept.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "tests/fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto file = fuzz::scratchFile("stored.json");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    engine::Log log;
    engine::IntStore store(file, log);
    // The key the main menu reads at its start, and one that is never stored.
    (void)store.getOr("privacy", 0);
    (void)store.get("no such key");

    const auto parsed = engine::IntStore::parse(bytes);
    if (engine::IntStore::parse(engine::IntStore::serialise(parsed.values)).values != parsed.values)
        __builtin_trap();

    std::string line = bytes;
    std::replace(line.begin(), line.end(), '\n', ' ');
    const auto around = engine::IntStore::parse("{\n  \"x\": " + line + ",\n  \"privacy\": 1\n}\n");
    const auto privacy = around.values.find("privacy");
    if (privacy == around.values.end() || privacy->second != 1) __builtin_trap();
    return 0;
}
