/*
 * Plays at random by planning one gesture at a time as a queue of frames, each a list of pointer
 * events, and handing out one frame per call. A new gesture is planned only when the queue has run
 * dry, from what can be pressed in the world at that moment. All choices draw on the one seeded
 * generator, so adding, dropping or reordering a draw changes everything that follows for a given
 * seed.
 */
#include "app/monkey/monkey_driver.h"

#include "game/guide/next_move.h"
#include "game/state/stage_names.h"
#include "platform/input/pointer_router.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/world.h"

namespace app::monkey {

using engine::PointerEvent;
using engine::Vec2;

namespace {
constexpr float kScreenW = 1334, kScreenH = 750;
}

MonkeyDriver::MonkeyDriver(unsigned seed) : seed_(seed), random_(seed) {}

// The seed is read without a check, so the caller must have set `monkeySeed`.
std::unique_ptr<Driver> makeMonkey(const Options& o, std::string& error) {
    if (o.headless && !o.maxSeconds) {
        error = "--monkey needs --max-seconds in a headless run: it never stops by itself";
        return nullptr;
    }
    return std::make_unique<MonkeyDriver>(*o.monkeySeed);
}

// The standard distributions differ between libraries; plain modulo keeps a seed's run the
// same everywhere.
int MonkeyDriver::below(int n) {
    // Gives 0 to n - 1; n must be above zero, as the modulo has no result for 0.
    return static_cast<int>(random_() % static_cast<unsigned>(n));
}

// Whole units from 0 to 1333 across and 0 to 749 down. Braces evaluate left to right, so x always
// takes the first draw.
Vec2 MonkeyDriver::anywhere() {
    return {static_cast<float>(below(static_cast<int>(kScreenW))),
            static_cast<float>(below(static_cast<int>(kScreenH)))};
}

void MonkeyDriver::idle(int frames) {
    // An empty event list still takes up one frame, which is how a pause or a held finger lasts.
    for (int i = 0; i < frames; ++i) queue_.push_back({});
}

// Starts at step 1 because the press already stands at `from`, and ends exactly on `to`: from x 0
// to 100 in 4 frames gives 25, 50, 75, 100.
void MonkeyDriver::glide(Vec2 from, Vec2 to, int frames) {
    for (int i = 1; i <= frames; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(frames);
        queue_.push_back({{PointerEvent::Type::Move, from.x + (to.x - from.x) * k,
                           from.y + (to.y - from.y) * k}});
    }
}

// Collects the active objects whose press point lies on the screen. One is pressable only if the
// router's hit test at that point finds the object itself, so whatever is covered by another is
// left out; a target needs just an enabled collider.
void MonkeyDriver::look(engine::World& world, std::vector<Spot>& pressable,
                        std::vector<Spot>& targets) const {
    engine::PointerRouter& router = world.system<engine::PointerRouter>();
    world.forEachObject([&](engine::GameObject& o) {
        if (o.removed() || !o.activeInHierarchy()) return;
        Vec2 at;
        if (!game::guide::pressPointOf(world, o.name(), at)) return;
        if (at.x < 0 || at.y < 0 || at.x > kScreenW || at.y > kScreenH) return;
        if (const engine::GameObject* hit = router.hitTest(at); hit == &o)
            pressable.push_back({o.name(), at});
        // A collider that is on may be a drop target, whatever carries it.
        if (auto* c = o.tryGet<engine::BoxCollider>(); c && c->enabled())
            targets.push_back({o.name(), at});
    });
}

void MonkeyDriver::planGesture(engine::World& world) {
    std::vector<Spot> pressable, targets;
    look(world, pressable, targets);
    ++counts_.gestures;
    // The random point is drawn even when an object then replaces it.
    Vec2 from = anywhere();
    std::string on;
    if (!pressable.empty() && chance(70)) {
        const Spot& s =
            pressable[static_cast<std::size_t>(below(static_cast<int>(pressable.size())))];
        from = s.at;
        on = s.name;
        ++counts_.onObjects;
    }
    // One roll picks the gesture: 35 in 100 a tap, 25 a drag, 20 a hold, 8 a wander, 5 a stray and
    // 7 a rest.
    const int kind = below(100);
    std::string gesture;
    if (kind < 35) {  // a tap, sometimes slow
        gesture = "tap";
        press(from);
        idle(below(4));
        release(from);
    } else if (kind < 60) {  // a drag, often onto something that could take a drop
        gesture = "drag";
        Vec2 to = anywhere();
        if (!targets.empty() && chance(60))
            to = targets[static_cast<std::size_t>(below(static_cast<int>(targets.size())))].at;
        press(from);
        glide(from, to, 4 + below(30));
        idle(below(3));
        release(to);
    } else if (kind < 80) {  // a hold: now and then long enough to drink a whole glass
        gesture = "hold";
        press(from);
        // Long holds last 110 to 309 frames, short ones 5 to 64.
        idle(chance(40) ? 110 + below(200) : 5 + below(60));
        release(from);
    } else if (kind < 88) {  // a finger that wanders off and lets go elsewhere
        gesture = "wander";
        press(from);
        Vec2 at = from;
        for (int leg = 0, legs = 1 + below(4); leg < legs; ++leg) {
            const Vec2 next = anywhere();
            glide(at, next, 3 + below(20));
            at = next;
        }
        release(at);
    } else if (kind < 93) {  // a stray release, or a second press while one is held
        gesture = "stray";
        if (chance(50)) {
            release(from);
        } else {
            press(from);
            press(anywhere());
            idle(below(10));
            release(from);
        }
    } else {
        gesture = "rest";
        idle(10 + below(120));
    }
    // The closing pause may be 0 frames, but each branch above has queued at least one, which
    // nextFrame relies on when it takes the front.
    idle(below(20));
    world.trace({{"ev", "monkey"},
                 {"gesture", gesture},
                 {"object", on},
                 {"x", static_cast<int>(from.x)},
                 {"y", static_cast<int>(from.y)}});
}

std::vector<PointerEvent> MonkeyDriver::nextFrame(engine::World& world) {
    // Scene changes are noticed here, by comparing names between frames. Gestures already queued
    // play on into the new scene.
    if (world.sceneName() != scene_) {
        if (scene_ == game::scenes::kTopping && world.sceneName() == game::scenes::kMainMenu)
            ++counts_.rounds;
        // The name is empty before the first frame, so the opening scene isn't counted as a load.
        if (!scene_.empty()) ++counts_.sceneLoads;
        scene_ = world.sceneName();
    }
    if (queue_.empty()) planGesture(world);
    auto events = std::move(queue_.front());
    queue_.pop_front();
    return events;
}

std::string MonkeyDriver::summary() const {
    return "monkey " + std::to_string(seed_) + ": " + std::to_string(counts_.gestures) +
           " gestures (" + std::to_string(counts_.onObjects) + " on pressable objects), " +
           std::to_string(counts_.sceneLoads) + " scene loads, " + std::to_string(counts_.rounds) +
           " rounds back to the main menu";
}

}  // namespace app::monkey
