/*
 * Joins the page's canvas, pointer input and sound into one backend, handing each call to the part
 * that does the work.
 */
#include "platform/web/web_backend.h"

#include "platform/web/web_audio.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_pointer_input.h"

namespace engine {

struct WebBackend::Parts {
    WebCanvas canvas;
    WebPointerInput input;
    // The asset paths are dropped unread. Members are built in declaration order, so the canvas
    // sends its layout to the page before the sound starts.
    explicit Parts(AssetPaths, bool mute) : audio(mute) {}
    WebAudio audio;
};

WebBackend::WebBackend(AssetPaths assets, bool mute)
    : parts_(std::make_unique<Parts>(std::move(assets), mute)) {}

// Defined here, where Parts is complete, because unique_ptr needs the whole type to delete it.
WebBackend::~WebBackend() = default;

// A page is never closed from inside: leaving it simply ends the script.
bool WebBackend::pollEvents(std::vector<PointerEvent>& out) {
    parts_->input.take(out);
    return true;
}

void WebBackend::takeKeys(std::vector<KeyEvent>& out) {
    parts_->input.takeKeys(out);
}

void WebBackend::present(const DrawList& frame) {
    parts_->canvas.draw(frame);
}

// True before the first frame as well; false once the page holds a frame back, until a later draw
// or redraw is shown.
bool WebBackend::showsLastFrame() const {
    return parts_->canvas.showsLastFrame();
}

BarSizes WebBackend::bars() const {
    return parts_->canvas.bars();
}

AudioDevice& WebBackend::audio() {
    return parts_->audio;
}

void WebBackend::sceneChanged() {
    parts_->canvas.sceneChanged();
}

void WebBackend::expectPictures(const std::vector<PictureUse>& pictures) {
    parts_->canvas.expectPictures(pictures);
}

void WebBackend::expectTexts(const std::vector<DrawCommand>& texts) {
    parts_->canvas.expectTexts(texts);
}

void WebBackend::readAhead(const std::vector<std::string>& pictures) {
    parts_->canvas.readAhead(pictures);
}

void WebBackend::readInPauses(const std::vector<std::string>& pictures) {
    parts_->canvas.readInPauses(pictures);
}

}  // namespace engine
