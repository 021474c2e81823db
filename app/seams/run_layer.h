#pragma once
// What lies over every scene of a run (the grown-ups' cards, the helping hand, switch play, the
// adverts), each a layer that the runner asks in one order: the frame's input first, the world's
// birth and the run's end, what it draws and the pictures it may show.
#include <memory>
#include <vector>

#include "app/options/options.h"
#include "platform/backend/draw_list.h"
#include "platform/backend/scene_pictures.h"
#include "platform/input/key_event.h"
#include "platform/input/pointer_event.h"

namespace engine {
class World;
}  // namespace engine

namespace app {

class RunLayer {
  public:
    virtual ~RunLayer() = default;
    // The world exists, before the first scene loads.
    virtual void worldReady(engine::World&, const Options&) {}
    // Before the frame's input: whether the screen shows the last frame presented, or still
    // one before it (a page waiting for a frame's pictures or fonts).
    virtual void screenShows(bool lastFrame) { (void)lastFrame; }
    // The frame's keys, before any layer hears the pointer: a layer played by keys (a switch)
    // may take pointer events out of the list and put the moves it plays into it.
    virtual void keys(engine::World&, const std::vector<engine::KeyEvent>&,
                      std::vector<engine::PointerEvent>&) {}
    // The frame's pointer events, before the scene hears them; a layer that covers the scene
    // takes the events that land on it out of the list.
    virtual void pointer(engine::World&, std::vector<engine::PointerEvent>&) {}
    // Drawn with the scene, under what every layer draws of its own.
    virtual void drawOnScene(engine::DrawList&) {}
    virtual void draw(engine::DrawList&) {}
    virtual std::vector<engine::PictureUse> pictures() const { return {}; }
    // The run is over; the world still stands.
    virtual void shutdown() {}
};

// The layers, the topmost first: it hears the pointer first and draws last. Copies share the
// layers themselves.
class RunLayers {
  public:
    RunLayers() = default;
    explicit RunLayers(std::vector<std::shared_ptr<RunLayer>> topFirst)
        : topFirst_(std::move(topFirst)) {}

    void worldReady(engine::World& world, const Options& options) const;
    void input(engine::World& world, bool lastFrameShown, const std::vector<engine::KeyEvent>& keys,
               std::vector<engine::PointerEvent>& events) const;
    void draw(engine::DrawList& list) const;
    std::vector<engine::PictureUse> pictures() const;
    void shutdown() const;

  private:
    std::vector<std::shared_ptr<RunLayer>> topFirst_;
};

}  // namespace app
