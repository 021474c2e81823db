// What ordering a line's directions costs the desktop: the ordering alone, and a line measured
// with it beside the font library measuring the line as one stretch. Every line the desktop
// measures, English ones included, is ordered first.
#ifdef JM_HAVE_SDL
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>

#include "platform/sdl/sdl_text_lines.h"
#include "platform/sdl/text_direction.h"

namespace {

const std::string kEnglish = "Before your child plays, would you like to read our privacy policy?";
const std::string kArabic = "هل تودون قراءة سياسة الخصوصية قبل أن يلعب طفلكم؟ بعد 12 ث.";

void BM_OrderLine(benchmark::State& state, const std::string& line, bool rightToLeft) {
    for (auto _ : state) {
        auto runs = engine::visualRuns(line, rightToLeft);
        benchmark::DoNotOptimize(runs);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK_CAPTURE(BM_OrderLine, english, kEnglish, false);
BENCHMARK_CAPTURE(BM_OrderLine, arabic, kArabic, true);

// ordered: 1 measures as the desktop does; 0 as the font library alone would.
void BM_MeasureLine(benchmark::State& state, const char* font, const std::string& line,
                    bool rightToLeft) {
    if (TTF_Init() != 0) {
        state.SkipWithError(TTF_GetError());
        return;
    }
    TTF_Font* f = TTF_OpenFont(font, 36);
    if (!f) {
        state.SkipWithError(TTF_GetError());
        TTF_Quit();
        return;
    }
    if (rightToLeft) TTF_SetFontDirection(f, TTF_DIRECTION_RTL);
    const bool ordered = state.range(0) != 0;
    for (auto _ : state) {
        int width = 0, height = 0;
        if (ordered)
            width = engine::textLineWidth(f, line, rightToLeft);
        else
            TTF_SizeUTF8(f, line.c_str(), &width, &height);
        benchmark::DoNotOptimize(width);
    }
    TTF_CloseFont(f);
    TTF_Quit();
}
BENCHMARK_CAPTURE(BM_MeasureLine, english, JM_BUILD_ASSET_DIR "/fonts/ComicNeueUnkerned-Bold.otf",
                  kEnglish, false)
    ->Arg(0)
    ->Arg(1);
BENCHMARK_CAPTURE(BM_MeasureLine, arabic, JM_BUILD_ASSET_DIR "/fonts/ar.ttf", kArabic, true)
    ->Arg(0)
    ->Arg(1);

}  // namespace
#endif
