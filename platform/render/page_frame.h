#pragma once
// One frame planned for the page's canvas: where every command lands, which raster it is drawn
// from, the rasters to make and to drop, and the regions that changed. The page's script only
// carries the plan out, so the rules it draws by are the desktop's own.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backend/draw_list.h"
#include "platform/backend/scene_pictures.h"
#include "platform/render/damage.h"
#include "platform/render/frame_plan.h"
#include "platform/render/page_records.h"
#include "platform/render/raster_book.h"
#include "platform/render/viewport.h"
#include "platform/render/writing.h"

namespace engine {

// How the page's fonts measure, at an em size in output pixels, in a text's face (its font
// and direction).
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    // Width of a line as drawn, ink overhang included, and how far right of its start the
    // first glyph has to be placed so that ink reaching left of it still shows.
    virtual int lineWidth(const std::string& line, int pixelSize, const TextFace& face) = 0;
    virtual int lineShift(const std::string& line, int pixelSize, const TextFace& face) = 0;
    virtual int ascent(int pixelSize, const TextFace& face) = 0;
    virtual int lineHeight(int pixelSize, const TextFace& face) = 0;
};

class PageFrame : private RasterSource {
  public:
    static constexpr std::uint64_t kKeepTextFrames = 300;
    // Past this many strings the table starts again, on both sides: texts that change all the
    // time (a counter) would make it grow without end.
    static constexpr std::size_t kMaxStrings = 4096;

    explicit PageFrame(TextMeasure& measure)
        : measure_(measure), planner_({.onlyChanges = true, .resamplesClippedPart = false}) {}

    // Plans `frame` onto an output of outputWidth x outputHeight, the canvas kept inside
    // `insets` (the screen's safe area).
    void plan(const DrawList& frame, int outputWidth, int outputHeight, const Insets& insets = {});
    // The page did not show the planned frame (its pictures were still on their way) or its
    // output was cleared: the next frame is drawn whole.
    void notShown() { planner_.forget(); }
    // The page has not painted the last planned frame yet and paints the next in its place.
    void notPaintedYet() { planner_.carryLast(); }
    // A new scene has been shown once: rasters only the old one used can go, and pictures still
    // to read ahead no longer take a frame's time (a scene a child plays has none to spare).
    void sceneChanged() {
        rasters_.dropUnused();
        readLater_ = readLater_ || readAheadSent_ || !toRead_.empty();
    }
    void expect(const std::vector<PictureUse>& pictures);
    // Sent with the next plan, after its makes.
    void readAhead(const std::vector<std::string>& pictures);
    // Sent with the next plan, after what is read ahead: read in the page's real pauses only.
    void readInPauses(const std::vector<std::string>& pictures);
    // Texts of the coming scene: laid out with the next plan and made by the page when idle.
    void expectTexts(const std::vector<DrawCommand>& texts);
    // A font arrived (or failed for good): every text is measured and made again.
    void fontsChanged();
    // The page could not read the picture of this raster: from the next plan on it is drawn as
    // a missing picture (nothing, or the sparkle for a particle).
    void rasterMissing(int id);

    const std::vector<float>& records() const { return records_; }
    const std::vector<float>& header() const { return header_; }
    const std::vector<std::int32_t>& ops() const { return ops_; }
    // Strings new to the page since the last plan: (id, text); id -1 means forget all first.
    const std::vector<std::pair<int, std::string>>& freshStrings() const { return fresh_; }
    const Viewport& viewport() const { return viewport_; }
    const Damage& damage() const { return lastDamage_; }

  private:
    struct Text {
        int id = -1, width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    using TextKey = std::tuple<std::string, int, int, int, TextAlign, std::string_view>;

    int stringId(const std::string& text);
    Found picture(const DrawCommand& c, const RasterSize& size) override;
    Found text(const TextRequest& request) override;
    const Text* text(const TextRequest& request, page::Op make);
    void writeRasterOps();
    void endFrame();

    TextMeasure& measure_;
    RasterBook rasters_;
    FramePlanner planner_;
    Damage lastDamage_;
    Viewport viewport_;
    std::map<TextKey, Text> texts_;
    std::vector<int> textDrops_;
    int nextTextId_ = 0;
    std::uint64_t frame_ = 1;
    std::unordered_map<std::string, int> strings_;
    std::unordered_map<int, std::string> rasterPictures_;  // made and not dropped, by raster
    std::set<std::string, std::less<>> missing_;
    std::vector<std::pair<int, std::string>> fresh_;
    std::vector<float> records_, header_;
    std::vector<std::int32_t> ops_;
    std::vector<PictureUse> expected_;
    std::vector<std::string> toRead_;
    std::vector<std::string> toReadInPauses_;
    bool readAheadSent_ = false, readLater_ = false;
    std::vector<DrawCommand> expectedTexts_;
    std::string language_ = "en";
};

}  // namespace engine
