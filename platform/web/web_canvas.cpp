#include "platform/web/web_canvas.h"

#include <emscripten.h>

#include <string>

namespace engine {

namespace {

// clang-format off
EM_JS(void, jm_canvas_layout, (const char* json), {
    jmCanvas.layout(JSON.parse(UTF8ToString(json)));
});
EM_JS(void, jm_canvas_intern, (int id, const char* text), {
    jmCanvas.intern(id, UTF8ToString(text));
});
EM_JS(void, jm_canvas_forget_strings, (), {
    jmCanvas.forgetStrings();
});
// Width, height, then the safe area's top, right, bottom and left, in backing pixels, then 1
// when the last frame is still waiting to be painted (the next one takes its place).
EM_JS(void, jm_canvas_output, (int* out), {
    HEAP32.set(jmCanvas.outputSize(), out >> 2);
});
EM_JS(int, jm_canvas_draw, (const float* header, int headerCount, const float* records, int count,
                            const int* ops, int opCount), {
    return jmCanvas.draw(HEAPF32.subarray(header >> 2, (header >> 2) + headerCount),
                         HEAPF32.subarray(records >> 2, (records >> 2) + count),
                         HEAP32.subarray(ops >> 2, (ops >> 2) + opCount)) ? 1 : 0;
});
// Measured in the text's font and direction: `font` is its file in the site.
EM_JS(int, jm_canvas_line_width, (const char* line, int px, const char* font, int rtl), {
    return jmCanvas.measure(UTF8ToString(line), px, UTF8ToString(font), rtl !== 0).width;
});
EM_JS(int, jm_canvas_line_shift, (const char* line, int px, const char* font, int rtl), {
    return jmCanvas.measure(UTF8ToString(line), px, UTF8ToString(font), rtl !== 0).shift;
});
EM_JS(int, jm_canvas_ascent, (int px, const char* font), {
    return jmCanvas.metrics(px, UTF8ToString(font)).ascent;
});
EM_JS(int, jm_canvas_line_height, (int px, const char* font), {
    return jmCanvas.metrics(px, UTF8ToString(font)).height;
});
// clang-format on

WebCanvas* current = nullptr;

// The page's canvas font, asked through the script.
class PageTextMeasure : public TextMeasure {
  public:
    int lineWidth(const std::string& line, int px, const TextFace& face) override {
        return jm_canvas_line_width(line.c_str(), px, font(face), face.rightToLeft ? 1 : 0);
    }
    int lineShift(const std::string& line, int px, const TextFace& face) override {
        return jm_canvas_line_shift(line.c_str(), px, font(face), face.rightToLeft ? 1 : 0);
    }
    int ascent(int px, const TextFace& face) override { return jm_canvas_ascent(px, font(face)); }
    int lineHeight(int px, const TextFace& face) override {
        return jm_canvas_line_height(px, font(face));
    }

  private:
    // The faces' fonts are views of the language table's literals, so a copy ends them.
    const char* font(const TextFace& face) {
        if (face.font != last_) last_ = std::string(face.font);
        return last_.c_str();
    }
    std::string last_;
};

}  // namespace

WebCanvas::WebCanvas() : measure_(std::make_unique<PageTextMeasure>()), plan_(*measure_) {
    current = this;
    jm_canvas_layout(page::layoutJson().c_str());
}

WebCanvas::~WebCanvas() {
    if (current == this) current = nullptr;
}

void WebCanvas::send(const DrawList& frame) {
    send(frame, true);
}

void WebCanvas::send(const DrawList& frame, bool again) {
    int output[7] = {};
    jm_canvas_output(output);
    if (output[6] != 0) plan_.notPaintedYet();
    plan_.plan(frame, output[0], output[1], Insets{output[2], output[3], output[4], output[5]});
    for (const auto& [id, text] : plan_.freshStrings()) {
        if (id < 0)
            jm_canvas_forget_strings();
        else
            jm_canvas_intern(id, text.c_str());
    }
    const bool shown =
        jm_canvas_draw(plan_.header().data(), static_cast<int>(plan_.header().size()),
                       plan_.records().data(), static_cast<int>(plan_.records().size()),
                       plan_.ops().data(), static_cast<int>(plan_.ops().size())) != 0;
    shown_ = shown;
    if (shown) return;
    plan_.notShown();
    // The page holds back a frame that shows a picture it could not read, and says which: the
    // frame is planned again at once without it.
    if (missingLearnt_ && again) {
        missingLearnt_ = false;
        send(frame, false);
    }
}

void WebCanvas::rasterMissing(int id) {
    plan_.rasterMissing(id);
    missingLearnt_ = true;
}

void WebCanvas::draw(const DrawList& frame) {
    last_ = frame;
    drawnOnce_ = true;
    send(last_);
}

void WebCanvas::redraw() {
    if (!drawnOnce_) return;
    plan_.notShown();
    send(last_);
}

void WebCanvas::fontsChanged() {
    plan_.fontsChanged();
    redraw();
}

void WebCanvas::sceneChanged() {
    plan_.sceneChanged();
}

void WebCanvas::expectPictures(const std::vector<PictureUse>& pictures) {
    plan_.expect(pictures);
}

void WebCanvas::expectTexts(const std::vector<DrawCommand>& texts) {
    plan_.expectTexts(texts);
}

void WebCanvas::readAhead(const std::vector<std::string>& pictures) {
    plan_.readAhead(pictures);
}

void WebCanvas::readInPauses(const std::vector<std::string>& pictures) {
    plan_.readInPauses(pictures);
}

}  // namespace engine

// The page has a font it did not have when the texts were measured (or knows it never will).
extern "C" EMSCRIPTEN_KEEPALIVE void jm_canvas_fonts_changed() {
    if (engine::current) engine::current->fontsChanged();
}

// The page could not read the picture a raster of the frame it is given is made from.
extern "C" EMSCRIPTEN_KEEPALIVE void jm_canvas_raster_missing(int id) {
    if (engine::current) engine::current->rasterMissing(id);
}

// The page asks for the last frame again when its canvas was cleared or its pictures arrived.
extern "C" EMSCRIPTEN_KEEPALIVE void jm_canvas_redraw() {
    if (engine::current) engine::current->redraw();
}
