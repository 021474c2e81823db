#pragma once
// A backend shows frames and gathers pointer input and keys: headless here (tests, robot play,
// benchmarks), SDL's window and offscreen canvas (platform/sdl/) or the browser's page
// (platform/web/). The app chooses one by name.
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/backend/draw_list.h"
#include "platform/backend/scene_pictures.h"
#include "platform/input/key_event.h"
#include "platform/input/pointer_event.h"

namespace engine {

class Backend {
  public:
    virtual ~Backend() = default;
    // Collects pointer events since the last call; false once the user asked to quit.
    virtual bool pollEvents(std::vector<PointerEvent>& out) = 0;
    // Collects key events since the last call (after pollEvents in the same frame).
    virtual void takeKeys(std::vector<KeyEvent>& out) { (void)out; }
    virtual void present(const DrawList& frame) = 0;
    // Whether the screen shows the last frame presented: a page keeps the one before on its
    // canvas while a frame's pictures or fonts are still on their way.
    virtual bool showsLastFrame() const { return true; }
    // The bars beside the canvas on the output as it is now.
    virtual BarSizes bars() const { return {}; }
    virtual AudioDevice& audio() = 0;
    // Writes the last presented frame as a PNG; false where the backend draws nothing.
    virtual bool screenshot(const std::string& pngPath) {
        (void)pngPath;
        return false;
    }
    // A new scene has been presented once: pictures only the old one showed can go.
    virtual void sceneChanged() {}
    // Pictures that are coming (the next scene's, an advert's): a backend that rasterises makes
    // them ahead, off the frames, so that the frame that first shows them need not. The list
    // holds until the next sceneChanged().
    virtual void expectPictures(const std::vector<PictureUse>& pictures) { (void)pictures; }
    // The texts the next scene's first frame shows: a backend that lays out and rasterises
    // texts itself can do that ahead too.
    virtual void expectTexts(const std::vector<DrawCommand>& texts) { (void)texts; }
    // Pictures of scenes further on, in the order they come: a backend that must read a
    // picture before it can rasterise it may read these in its spare time. Nothing is made.
    virtual void readAhead(const std::vector<std::string>& pictures) { (void)pictures; }
    // Pictures no forecast names, in the order the game wants them: such a backend may read
    // them in real pauses only, after everything named ahead of them.
    virtual void readInPauses(const std::vector<std::string>& pictures) { (void)pictures; }
    // How long the last present() waited for the display (vsync): not the game's work.
    virtual double lastPresentWaitMs() const { return 0; }
    // The window's title, in the language shown; a backend with no title of its own ignores it.
    virtual void setTitle(const std::string& title) { (void)title; }
};

}  // namespace engine
