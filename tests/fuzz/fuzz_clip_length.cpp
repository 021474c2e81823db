// Any bytes as a sound file: the game reads its length from a WAV's or an Ogg Vorbis stream's
// headers, or finds none; nothing aborts and no length is negative or not a number. Read
// through a real file, as the game reads it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/audio/clip_files.h"
#include "tests/fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto file = fuzz::scratchFile("clip.ogg");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (const auto seconds = engine::clipFileSeconds(file); seconds && !(*seconds >= 0))
        std::abort();
    return 0;
}
