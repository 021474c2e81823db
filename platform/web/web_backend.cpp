#include "platform/web/web_backend.h"

// The drawing, input and sound halves are written beside this file; a build where one of them
// is not there yet still runs, silent or blind, instead of not building at all.
#if __has_include("platform/web/web_canvas.h")
#include "platform/web/web_canvas.h"
#define JM_WEB_CANVAS 1
#endif
#if __has_include("platform/web/web_pointer_input.h")
#include "platform/web/web_pointer_input.h"
#define JM_WEB_INPUT 1
#endif
#if __has_include("platform/web/web_audio.h")
#include "platform/web/web_audio.h"
#define JM_WEB_AUDIO 1
#else
#include "platform/audio/silent_audio.h"
#endif

namespace engine {

struct WebBackend::Parts {
#ifdef JM_WEB_CANVAS
    WebCanvas canvas;
#endif
#ifdef JM_WEB_INPUT
    WebPointerInput input;
#endif
#ifdef JM_WEB_AUDIO
    explicit Parts(AssetPaths, bool mute) : audio(mute) {}
    WebAudio audio;
#else
    Parts(AssetPaths assets, bool) : audio(std::move(assets)) {}
    SilentAudio audio;
#endif
};

WebBackend::WebBackend(AssetPaths assets, bool mute)
    : parts_(std::make_unique<Parts>(std::move(assets), mute)) {}

WebBackend::~WebBackend() = default;

// A page is never closed from inside: leaving it simply ends the script.
bool WebBackend::pollEvents(std::vector<PointerEvent>& out) {
#ifdef JM_WEB_INPUT
    parts_->input.take(out);
#else
    (void)out;
#endif
    return true;
}

void WebBackend::takeKeys(std::vector<KeyEvent>& out) {
#ifdef JM_WEB_INPUT
    parts_->input.takeKeys(out);
#else
    (void)out;
#endif
}

void WebBackend::present(const DrawList& frame) {
#ifdef JM_WEB_CANVAS
    parts_->canvas.draw(frame);
#else
    (void)frame;
#endif
}

BarSizes WebBackend::bars() const {
#ifdef JM_WEB_CANVAS
    return parts_->canvas.bars();
#else
    return {};
#endif
}

AudioDevice& WebBackend::audio() {
    return parts_->audio;
}

void WebBackend::sceneChanged() {
#ifdef JM_WEB_CANVAS
    parts_->canvas.sceneChanged();
#endif
}

void WebBackend::expectPictures(const std::vector<PictureUse>& pictures) {
#ifdef JM_WEB_CANVAS
    parts_->canvas.expectPictures(pictures);
#else
    (void)pictures;
#endif
}

void WebBackend::expectTexts(const std::vector<DrawCommand>& texts) {
#ifdef JM_WEB_CANVAS
    parts_->canvas.expectTexts(texts);
#else
    (void)texts;
#endif
}

void WebBackend::readAhead(const std::vector<std::string>& pictures) {
#ifdef JM_WEB_CANVAS
    parts_->canvas.readAhead(pictures);
#else
    (void)pictures;
#endif
}

}  // namespace engine
