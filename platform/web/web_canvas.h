#pragma once
// Draws a DrawList on the page's <canvas> through the page's jmCanvas script. The frame is
// planned here (placement, rasters to make and drop, what changed) and crosses into JavaScript
// in one call, as arrays of numbers in wasm memory; the script only carries the plan out.
#include <memory>
#include <vector>

#include "platform/backend/draw_list.h"
#include "platform/backend/scene_pictures.h"
#include "platform/render/page_frame.h"

namespace engine {

class WebCanvas {
  public:
    WebCanvas();
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    void draw(const DrawList& frame);
    // A new scene has been presented once: rasters only the old scene used can go.
    void sceneChanged();
    // Pictures of the coming scene: the page makes them while it is idle.
    void expectPictures(const std::vector<PictureUse>& pictures);
    // Pictures of scenes further on: the page reads them in its spare time.
    void readAhead(const std::vector<std::string>& pictures);
    // Pictures no forecast names: the page reads them in its real pauses, in this order.
    void readInPauses(const std::vector<std::string>& pictures);
    // Texts of the coming scene: the page makes them while it is idle.
    void expectTexts(const std::vector<DrawCommand>& texts);
    // A font arrived: texts are measured and made again, and the last frame drawn again.
    void fontsChanged();
    // Draws the last frame again, whole (the page's canvas was resized, or its pictures came).
    void redraw();
    // The page could not read the picture of this raster (told while it was given a frame).
    void rasterMissing(int id);
    // Whether the page shows the last frame planned, or still the one before it.
    bool showsLastFrame() const { return shown_; }
    // The bars beside the canvas as the last frame was fitted to the page.
    BarSizes bars() const { return barsOf(plan_.viewport()); }

  private:
    void send(const DrawList& frame);
    void send(const DrawList& frame, bool again);

    std::unique_ptr<TextMeasure> measure_;
    PageFrame plan_;
    DrawList last_;
    bool drawnOnce_ = false;
    bool missingLearnt_ = false;
    bool shown_ = true;
};

}  // namespace engine
