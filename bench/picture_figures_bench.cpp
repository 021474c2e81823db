// The figures our own pictures ask of the rasteriser, beside the limits a picture must stay
// within (platform/content/picture_limits.h), and how long judging all of them takes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/picture_limits.h"

namespace {

// Pairs each .svg file's path below the pictures folder with its whole text, sorted by path
// because directory iteration has no promised order. A missing folder throws.
std::vector<std::pair<std::string, std::string>> ourPictures() {
    std::vector<std::pair<std::string, std::string>> pictures;
    const std::filesystem::path root = std::filesystem::path(JM_SOURCE_CONTENT_DIR) / "pictures";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".svg") continue;
        // Binary mode keeps the text byte for byte as on disk, so size figures are not changed by
        // newline translation.
        std::ifstream in(entry.path(), std::ios::binary);
        pictures.emplace_back(std::filesystem::relative(entry.path(), root).string(),
                              std::string(std::istreambuf_iterator<char>(in), {}));
    }
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

// The files are read before the timed loop, so disk access stays out of the measured time.
void BM_JudgeOurPictures(benchmark::State& state) {
    const auto pictures = ourPictures();
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& [name, text] : pictures) {
            auto refusal = engine::svgRefusal(text);
            benchmark::DoNotOptimize(refusal);
            // Adds up over all iterations, as SetBytesProcessed wants the total: 3 passes over
            // 1000 bytes report 3000.
            bytes += text.size();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));

    // The largest of each figure, and whose it is.
    struct Largest {
        // The entries must stay in the same order as values[] below, since the two are matched by
        // index alone.
        std::string what;
        double value = 0;
        std::string picture = {};
    } largest[] = {{"bytes"},     {"shapes"},      {"segments"},      {"dashes"},
                   {"crossings"}, {"group depth"}, {"declared size"}, {"largest number"}};
    for (const auto& [name, text] : pictures) {
        const auto f = engine::measureSvg(text);
        const double values[] = {static_cast<double>(f.bytes),
                                 static_cast<double>(f.shapes),
                                 static_cast<double>(f.segments),
                                 f.dashes,
                                 f.crossings,
                                 static_cast<double>(f.groupDepth),
                                 f.declaredSize,
                                 f.largestNumber};
        for (std::size_t i = 0; i < std::size(values); ++i) {
            // A tie keeps the earlier path: figures 3, 7, 7 name the second picture. A figure that
            // is never above 0 keeps an empty name.
            if (values[i] <= largest[i].value) continue;
            largest[i].value = values[i];
            largest[i].picture = name;
        }
    }
    for (const auto& l : largest) state.counters["max " + l.what] = l.value;
    // The library may run this function several times while it settles on an iteration count; the
    // static flag prints the table once per process.
    static bool told = false;
    if (!told) {
        told = true;
        std::fprintf(stderr, "our %zu pictures' largest figures:\n", pictures.size());
        for (const auto& l : largest)
            std::fprintf(stderr, "  %-14s %12.0f  %s\n", l.what.c_str(), l.value,
                         l.picture.c_str());
    }
}
BENCHMARK(BM_JudgeOurPictures)->Unit(benchmark::kMillisecond);

}  // namespace
