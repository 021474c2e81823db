// The runner asks the layers over the game in one order: the topmost hears the pointer first and
// draws last, every layer hears the keys before any hears the pointer (so a move a switch plays
// reaches the grown-ups' cards above it), and the highlight drawn with the scene lies under
// every layer's own drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/seams/run_layer.h"
#include "platform/scene/world.h"

namespace {

struct Recorder : app::RunLayer {
    Recorder(std::string label, std::vector<std::string>& heard)
        : name(std::move(label)), log(heard) {}
    std::string name;
    std::vector<std::string>& log;
    bool playsKeys = false;

    void worldReady(engine::World&, const app::Options&) override {
        log.push_back(name + " ready");
    }
    void keys(engine::World&, const std::vector<engine::KeyEvent>&,
              std::vector<engine::PointerEvent>& events) override {
        log.push_back(name + " keys");
        if (playsKeys) events.push_back({engine::PointerEvent::Type::Down, 10, 20});
    }
    void pointer(engine::World&, std::vector<engine::PointerEvent>& events) override {
        log.push_back(name + " pointer " + std::to_string(events.size()));
    }
    void drawOnScene(engine::DrawList&) override { log.push_back(name + " on scene"); }
    void draw(engine::DrawList&) override { log.push_back(name + " draw"); }
    std::vector<engine::PictureUse> pictures() const override {
        return {engine::PictureUse{name + ".svg"}};
    }
    void shutdown() override { log.push_back(name + " shutdown"); }
};

TEST(RunLayers, TopmostHearsFirstAndDrawsLastAfterEveryLayerHeardTheKeys) {
    std::vector<std::string> log;
    auto top = std::make_shared<Recorder>("top", log);
    auto bottom = std::make_shared<Recorder>("bottom", log);
    bottom->playsKeys = true;
    const app::RunLayers layers({top, bottom});
    engine::World world(engine::Services{});

    layers.worldReady(world, app::Options{});
    std::vector<engine::PointerEvent> events;
    layers.input(world, true, {}, events);
    engine::DrawList list;
    layers.draw(list);
    layers.shutdown();
    EXPECT_EQ(log,
              (std::vector<std::string>{"top ready", "bottom ready",          //
                                        "top keys", "bottom keys",            //
                                        "top pointer 1", "bottom pointer 1",  // the played move
                                        "bottom on scene", "top on scene",    //
                                        "bottom draw", "top draw",            //
                                        "bottom shutdown", "top shutdown"}));

    std::vector<std::string> pictures;
    for (const auto& use : layers.pictures()) pictures.push_back(use.picture);
    EXPECT_EQ(pictures, (std::vector<std::string>{"bottom.svg", "top.svg"}));
}

}  // namespace
