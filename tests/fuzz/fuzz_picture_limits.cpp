// Any bytes as a picture: the judge ends in a verdict in time that grows with the input's
// size alone, never in a crash, a hang or memory without end. Its figures are never NaN, which
// every comparison with a limit would let through.
//
// With JM_FUZZ_RASTERISE=1 in the environment, every SVG the judge lets through is also drawn
// by the real rasteriser at a small size, so libFuzzer's -timeout finds what the limits miss.
// That runs the system's SDL_image, whose own faults would be findings too, so only long runs
// ask for it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/content/picture_limits.h"

#ifdef JM_HAVE_SDL
#include <SDL.h>
#include <SDL_image.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace {

void rasterise([[maybe_unused]] std::string_view svg) {
#ifdef JM_HAVE_SDL
    static const bool wanted = [] {
        const char* v = std::getenv("JM_FUZZ_RASTERISE");
        return v && *v == '1';
    }();
    if (!wanted || svg.empty()) return;
    // SDL_image loses a few bytes on every text it cannot parse: not ours to find.
    __lsan_disable();
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, 96, 96) : nullptr)
        SDL_FreeSurface(surface);
    if (rw) SDL_RWclose(rw);
    __lsan_enable();
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const engine::SvgFigures f = engine::measureSvg(bytes);
    if (std::isnan(f.dashes) || std::isnan(f.crossings) || std::isnan(f.declaredSize) ||
        f.dashes < 0 || f.crossings < 0)
        __builtin_trap();
    if (engine::svgRefusal(bytes).empty()) rasterise(bytes);
    (void)engine::bitmapRefusal(bytes, size);
    return 0;
}
