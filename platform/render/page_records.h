#pragma once
// The numbers a frame crosses to a home that draws from plain arrays (the page's canvas
// script): one record per command, a header, and a list of operations on rasters. The layout
// is written here only; the page is told the field names at start and reads by them.
#include <cstddef>
#include <string>

namespace engine::page {

// clang-format off
// X(name) for every field of a command record, in order.
#define JM_PAGE_RECORD_FIELDS(X) \
    X(kind) \
    X(raster) \
    X(tinted) \
    X(x) \
    X(y) \
    X(width) \
    X(height) \
    X(pivotX) \
    X(pivotY) \
    X(rotation) \
    X(mirrorX) \
    X(mirrorY) \
    X(sourceX) \
    X(sourceWidth) \
    X(sourceHeight) \
    X(red) \
    X(green) \
    X(blue) \
    X(alpha) \
    X(reachX) \
    X(reachY) \
    X(reachWidth) \
    X(reachHeight) \
    X(band)

// X(name) for every field of a frame's header; the damaged regions follow it, four numbers each.
#define JM_PAGE_HEADER_FIELDS(X) \
    X(outputWidth) \
    X(outputHeight) \
    X(full) \
    X(barRed) \
    X(barGreen) \
    X(barBlue) \
    X(backRed) \
    X(backGreen) \
    X(backBlue) \
    X(canvasX) \
    X(canvasY) \
    X(canvasWidth) \
    X(canvasHeight) \
    X(scale) \
    X(offsetX) \
    X(offsetY) \
    X(regions)
// clang-format on

enum class Field : int {
#define JM_FIELD(name) name,
    JM_PAGE_RECORD_FIELDS(JM_FIELD)
#undef JM_FIELD
        count
};
enum class HeaderField : int {
#define JM_FIELD(name) name,
    JM_PAGE_HEADER_FIELDS(JM_FIELD)
#undef JM_FIELD
        count
};
constexpr std::size_t kRecordFields = static_cast<std::size_t>(Field::count);
constexpr std::size_t kHeaderFields = static_cast<std::size_t>(HeaderField::count);

// What a record draws.
// A sparkle is drawn from the sparkle's pixels the layout carries.
enum class Kind : int { Nothing = 0, Rect = 1, Picture = 2, Text = 3, Sparkle = 4 };

// Operations, each an opcode and its numbers:
//   MakePicture id pictureString width height   (Ahead: the same, made when the page is idle)
//   MakeText id width height pixelSize lineCount fontString rightToLeft
//            (lineString x baseline)*lineCount
//   DropPicture id, DropText id
enum class Op : int {
    MakePicture = 1,
    MakeAhead = 2,
    MakeText = 3,
    DropPicture = 4,
    DropText = 5,
    ReadPicture = 6,    // a string id: the picture of a scene further on, to read but not make
    MakeTextAhead = 7,  // as MakeText, for a coming scene: the page makes it in idle time
    ReadLater = 8,      // a scene changed: what is left to read ahead waits for real pauses
    ReadInPause = 9,    // a string id: a picture no forecast names, read in real pauses only
};

// The layout as the page reads it: {"record":[names...],"header":[names...],"kinds":{...},
// "ops":{...},"sparkle":{"side":N,"alpha":[N*N bytes, row by row]},
// "output":{"width":w,"height":h}}, the last the backing store before any is known.
std::string layoutJson();

}  // namespace engine::page
