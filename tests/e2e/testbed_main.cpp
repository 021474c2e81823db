// The runner with one extra component, so the command line, scripts and trace can be tested
// end to end on a small scene of their own.
#include "app/game_app.h"
#include "game/state/general_script.h"
#include "platform/motion/tweens.h"
#include "platform/scene/game_object.h"

namespace {

// Gives the test scene something to trace: a slide and a timer begun in Start, and two operations,
// Hello and LookForGhost, that run only when called from elsewhere.
class Testbed : public engine::Component {
    JM_COMPONENT(Testbed)
  public:
    engine::ObjectRef box;
    // Start passes "Arrived" and "Tick" as strings, so the names given here must stay the same as
    // those.
    void reflect(engine::Reflector& r) override {
        r.field("box", box);
        r.op("Hello", this, &Testbed::Hello);
        r.op("Arrived", this, &Testbed::Arrived, engine::Visibility::Private);
        r.op("Tick", this, &Testbed::Tick, engine::Visibility::Private);
        r.op("LookForGhost", this, &Testbed::LookForGhost);
    }
    void Start() override {
        slideLocalX(*this, box.get(), 200, 0.5f, "Arrived");
        // Falls due at 0.25, halfway through the 0.5 slide; Tick does not schedule itself again.
        invoke("Tick", 0.25);
    }
    void Arrived() { log("box arrived"); }
    void Tick() { log("tick"); }
    void Hello() {
        log("hello pressed");
        game::gameState(world()).selecteditem = "mango";
    }
    void LookForGhost() {
        // The line below is logged only if this lookup returns normally.
        find("ghost");
        log("never written");
    }
};

}  // namespace

int main(int argc, char** argv) {
    app::AppConfig config = app::gameConfig();
    config.firstScene = "Testbed";
    // Copied before the member is replaced: a lambda calling config.registerComponents itself
    // would recurse without end.
    auto registerGame = config.registerComponents;
    config.registerComponents = [registerGame](engine::ComponentRegistry& r) {
        registerGame(r);
        r.add<Testbed>();
    };
    return app::runApp(std::vector<std::string>(argv + 1, argv + argc), config);
}
