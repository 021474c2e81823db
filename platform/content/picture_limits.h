#pragma once
// How much work a picture may ask for before it is drawn. The SVG rasteriser cannot be stopped
// once it runs, and a bitmap decoder allocates whatever its header declares, so a damaged or
// hostile picture is judged from its text or header first; one that asks too much is skipped
// with a message, and the game draws on without it. Every limit sits far above what the game's
// own pictures need (engine_bench --benchmark_filter=Picture prints their largest figures beside
// the limits), and a full-canvas picture just inside them still rasterises in under a second.
// Some faults of the rasteriser are refused however rare: a gradient of a single stop, a
// transform step without numbers, a gradient under a transform that flattens it, and a
// coordinate its floats cannot hold.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

namespace picture_limits {
inline constexpr std::uintmax_t kSvgBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kShapes = 20'000;
// Lines, curves and arcs of every shape together (a rect or circle counts as four curves).
inline constexpr std::size_t kSegments = 50'000;
// Outlines of every shape together, in lengths of the picture's larger side.
inline constexpr double kCrossings = 1'000;
// Dashes the shortest dash pattern would cut out of every stroke together.
inline constexpr double kDashes = 20'000;
inline constexpr int kGroupDepth = 32;
// Width, height and view box of the whole picture, in its own units.
inline constexpr double kDeclaredSize = 1e6;
// Any number of the drawing, so that none overflows the rasteriser's floats on the way.
inline constexpr double kNumber = 1e6;
// A bitmap is decoded whole into four bytes a pixel.
inline constexpr std::uint32_t kBitmapSide = 8192;
inline constexpr std::uint64_t kBitmapPixels = 32ull * 1024 * 1024;
inline constexpr std::uintmax_t kBitmapBytes = 64 * 1024 * 1024;
}  // namespace picture_limits

// What an SVG text asks of the rasteriser, counted generously: lengths are measured along
// control points, which never fall short of the curve.
struct SvgFigures {
    std::size_t bytes = 0;
    bool hasSvgElement = false;
    std::size_t shapes = 0;
    std::size_t segments = 0;
    double dashes = 0;  // as many as the shortest dash pattern would make along every shape
    // Every shape's outline as drawn, and every dash's, in lengths of the picture's larger side:
    // how many edges each row of pixels meets, which rasterising time grows with, faster than
    // linearly.
    double crossings = 0;
    int groupDepth = 0;
    // Faults the rasteriser does not survive cleanly, refused however few.
    std::size_t singleStopGradients = 0;  // it reads past the one stop
    std::size_t emptyTransforms = 0;      // rotate() and the like: it uses numbers never set
    // Shapes and gradients under a transform without an inverse, which it leaves unset for a
    // gradient; refused when the picture paints with any gradient.
    std::size_t flatTransforms = 0;
    double declaredSize = 0;  // largest of width, height and the view box's numbers
    // Of any coordinate, size, transform, stroke width or dash read, as magnitude.
    double largestNumber = 0;
};
SvgFigures measureSvg(std::string_view text);

// Why the picture must not be drawn, or empty when it may. The reasons name the figure and
// its limit, for the log.
std::string svgRefusal(std::string_view text);
// From the first bytes of a bitmap file (24 are enough) and its size.
std::string bitmapRefusal(std::string_view head, std::uintmax_t fileBytes);
// Reads what it needs of the file: an SVG (by its name) whole, a bitmap's header.
std::string pictureFileRefusal(const std::filesystem::path& file);

}  // namespace engine
