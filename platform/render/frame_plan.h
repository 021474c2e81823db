#pragma once
// One frame as every home draws it: a step for each command (what it is drawn from, where, in
// which colour, the output pixels it can touch) and what changed since the last frame the home
// showed. The desktop's renderer and the page's script carry the steps out and decide nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/draw_list.h"
#include "platform/render/damage.h"
#include "platform/render/placement.h"
#include "platform/render/sparkle.h"
#include "platform/render/viewport.h"
#include "platform/render/writing.h"

namespace engine {

struct DrawStep {
    enum class From : int { Nothing = 0, Rect = 1, Picture = 2, Text = 3, Sparkle = 4 };
    From from = From::Nothing;
    Placement placement;
    PixelRect reach;  // clipped to the canvas, or to the output for a band copy in the bars
    int raster = -1;  // the home's raster of the picture or text
    Rgba8 colour;
    bool band = false;
    // The raster's colours are multiplied by the step's colour (a white one is drawn as it is).
    bool tinted() const;
};

struct FramePlan {
    Viewport viewport;
    Rgba8 background, bars;
    std::vector<DrawStep> steps;  // one per command of the frame, in its order
    Damage damage;
};

// A text as a home makes it: laid out at this em size inside this box, in its language's face.
struct TextRequest {
    const std::string& text;
    int pixelSize = 0, wrapWidth = 0, boxHeight = 0;
    TextAlign align = TextAlign::Center;
    TextFace face;
};
TextRequest textRequest(const DrawCommand& c, const Viewport& v, const std::string& language);

// The command is drawn from a picture's raster (or the sparkle in its place): an image with a
// picture, or a particle. A picture-less image is a solid rectangle.
bool drawnFromPicture(const DrawCommand& c);

// The rasters a home has to draw from.
class RasterSource {
  public:
    struct Found {
        int id = -1;  // -1: nothing can be drawn
        int width = 0, height = 0;
    };
    virtual ~RasterSource() = default;
    // Asked once per frame for every picture command (particles included) that shows at `size`.
    virtual Found picture(const DrawCommand& c, const RasterSize& size) = 0;
    virtual Found text(const TextRequest& request) = 0;
};

class FramePlanner {
  public:
    struct Options {
        // Regions are worked out against the last frame; otherwise every frame is whole.
        bool onlyChanges = true;
        // The home resamples only the part of a scaled copy inside the clip: a region that
        // touches such a copy takes all of it.
        bool resamplesClippedPart = false;
    };
    explicit FramePlanner(Options options) : options_(options) {}

    const FramePlan& plan(const DrawList& frame, const Viewport& viewport, RasterSource& rasters);
    // The output no longer shows the last plan: the next one is drawn whole.
    void forget() { changes_.forget(); }
    // The output has not shown the last plan yet and will show the next one in its place: the
    // next one redraws what changed in either.
    void carryLast() { changes_.carry(plan_.damage); }

  private:
    DrawStep step(const DrawCommand& c, const Viewport& v, const std::string& language,
                  RasterSource& rasters) const;

    Options options_;
    DamageTracker changes_;
    FramePlan plan_;
    std::vector<PlannedCommand> planned_;
};

}  // namespace engine
