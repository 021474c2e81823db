// Any bytes as a line, in a paragraph of either direction: its stretches take every byte of it
// once, none empty and none past its end, whatever the bytes (broken UTF-8, surrogates, marks
// and isolates left open).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/text_direction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    for (const bool rightToLeft : {false, true}) {
        std::vector<int> taken(size, 0);
        for (const engine::DirectionRun& run : engine::visualRuns(line, rightToLeft)) {
            if (run.length == 0 || run.from > size || run.length > size - run.from)
                __builtin_trap();
            for (std::size_t i = run.from; i < run.from + run.length; ++i) ++taken[i];
        }
        for (const int times : taken)
            if (times != 1) __builtin_trap();
    }
    return 0;
}
