// Any bytes as the stored-values file: the store reads what it can use and the game starts;
// nothing aborts. Read through a real file, as the game reads it.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "tests/fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto file = fuzz::scratchFile("stored.json");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Log log;
    engine::IntStore store(file, log);
    // The key the main menu reads at its start, and one that is never stored.
    (void)store.getOr("privacy", 0);
    (void)store.get("no such key");
    return 0;
}
