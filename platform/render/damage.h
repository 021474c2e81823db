#pragma once
// What changed on the output since the last frame drawn: the frame's commands against the
// last frame's, one by one. A frame with no change needs no drawing; otherwise only the
// regions its changed commands left or reached are drawn again, clipped to them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/draw_list.h"
#include "platform/render/placement.h"
#include "platform/render/viewport.h"

namespace engine {

// One command as a home is about to draw it.
struct PlannedCommand {
    PixelRect reach;  // output pixels it can touch (clipped to the canvas)
    // What it is drawn from, beyond the command itself: a raster of another size drawn for the
    // same command changes its pixels too.
    std::int64_t source = 0;
    // Its pixels depend on where a clip cuts it (a resampled copy on a renderer that resamples
    // the clipped part alone): a region that touches it takes all of it.
    bool drawnWhole = false;
};

struct Damage {
    bool full = true;                // everything, bars and all
    std::vector<PixelRect> regions;  // else only these (none: nothing changed)
    bool nothing() const { return !full && regions.empty(); }
    // Whether a command reaching `r` is drawn in this frame.
    bool touches(const PixelRect& r) const;
};

class DamageTracker {
  public:
    // Regions over this share of the canvas are cheaper to draw whole.
    static constexpr double kWholeShare = 0.6;
    static constexpr std::size_t kMaxRegions = 4;

    Damage update(const DrawList& frame, const Viewport& viewport,
                  const std::vector<PlannedCommand>& planned);
    // The output no longer shows the last frame (resized, lost, or a frame was not shown):
    // the next one is drawn whole.
    void forget() { known_ = false; }
    // The last frame is not on the output yet, and the output will show the next one in its
    // place: the next frame redraws what either changed, under the same limits.
    void carry(const Damage& unshown) { carried_ = unshown; }

  private:
    bool known_ = false;
    std::optional<Damage> carried_;
    Viewport viewport_;
    Color clear_;
    std::string language_;
    std::vector<DrawCommand> commands_;
    std::vector<PlannedCommand> planned_;
};

}  // namespace engine
