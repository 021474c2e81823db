#pragma once
// Where each draw command lands in output pixels, and at which size its picture is rasterised:
// the rounding rules both homes draw by, so a frame is placed the same pixel for pixel on the
// desktop and on the page.
#include <cstdint>

#include "platform/backend/draw_list.h"
#include "platform/backend/scene_pictures.h"
#include "platform/render/viewport.h"

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

std::uint8_t colourByte(float value);
Rgba8 colourBytes(Color c);
// The colour of the bars beside the canvas: the frame's background, a shade darker.
Color barColour(Color background);

bool turned(float degrees);
// Output pixels of a canvas length on this viewport (a mirrored side counts as its size).
int outputPixels(float canvasLength, const Viewport& v);

// Particles shrink as they age and are born at random sizes, so nearly every frame would ask
// for a picture size never made before. They are rasterised at the next power of two instead
// and drawn scaled down: a few rasters per picture, made once, and a small moving sparkle
// scaled by less than half looks the same.
int particleSide(int pixels);

// The raster a picture command asks for: its drawn size, particles at powers of two.
// Zero sides when the command shows nothing at this scale.
struct RasterSize {
    int width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};
RasterSize rasterSizeFor(const DrawCommand& c, const Viewport& v);
// The raster a picture expected ahead is made at: the size a command of its size draws it at,
// or the raster made ahead would miss by a pixel.
RasterSize rasterSizeFor(const PictureUse& p, const Viewport& v);

// A raster copied onto the output: the part of it shown, the target rectangle, the pivot it
// turns about (relative to the target's corner), mirroring and turn.
struct Placement {
    int sourceX = 0, sourceWidth = 0, sourceHeight = 0;
    float x = 0, y = 0, width = 0, height = 0;
    float pivotX = 0, pivotY = 0;
    float rotationDeg = 0;
    bool mirrorX = false, mirrorY = false;
    // The raster is resampled on the way (drawn at another size than it has).
    bool scaled() const;
};

// A picture raster of rasterWidth x rasterHeight drawn for `c`: whole-pixel corners, so that a
// raster made at its drawn size is not resampled; filled from the left; mirrored inside the
// target. Null sourceWidth when nothing shows.
Placement placePicture(const DrawCommand& c, const Viewport& v, int rasterWidth, int rasterHeight);
// A solid rectangle filled from the left. Unturned, its edges lie on whole pixels, each edge
// rounded on its own: two panels side by side share an edge and leave no seam between them, and
// a window's renderer, which fills the pixels whose centres lie inside, draws the same pixels.
// Turned, it keeps its exact corners and turns about its centre. Null sourceWidth when nothing
// shows.
Placement placeRect(const DrawCommand& c, const Viewport& v);
// A text raster of textWidth x textHeight: centred on the command, or against its box's edge
// for left and right alignment (as drawn: a right-to-left text's start is its right edge).
Placement placeText(const DrawCommand& c, const Viewport& v, int textWidth, int textHeight,
                    TextAlign align);

// No text is drawn larger than this em size in output pixels: a font rasterised larger costs
// much and shows nothing a child could read.
constexpr int kMaxFontPixels = 1024;
// The text's em size and the width it wraps at, in output pixels (never below 0).
int textPixels(const DrawCommand& c, const Viewport& v);
int textWrapWidth(const DrawCommand& c, const Viewport& v);
// The height its lines must fit in, in output pixels.
int textBoxHeight(const DrawCommand& c, const Viewport& v);

// The output pixels a command can touch: its turned rectangle grown by a pixel for smoothed
// edges, clipped to the canvas. Empty for a command that draws nothing.
PixelRect reach(const Placement& p, const Viewport& v);
// The same for a picture drawn only in the bars (a band copy): clipped to the output instead.
PixelRect bandReach(const Placement& p, const Viewport& v);
PixelRect rectReach(const DrawCommand& c, const Viewport& v);

}  // namespace engine
