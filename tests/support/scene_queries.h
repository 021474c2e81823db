#pragma once
// The questions scene tests ask about named objects, shown or not: is it there, is its
// picture, collider, text, button, clip or hint motion on. A scene's test fixture inherits
// them and names the world they look in.
#include <stdexcept>
#include <string>

#include "platform/anim/animator.h"
#include "platform/motion/motion.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/game_world.h"

namespace testing_support {

class SceneQueries {
  public:
    explicit SceneQueries(GameWorld& game) : world_(game) {}

    // The shown object of that name, else any (when several share a name, the shown one).
    engine::GameObject& any(const std::string& name) {
        if (engine::GameObject* shown = world_.world().tryFind(name)) return *shown;
        engine::GameObject* o = world_.any(name);
        if (!o) throw std::runtime_error("no object named " + name + " in the scene");
        return *o;
    }
    // An object is there while it is active and not removed.
    bool present(const std::string& name) {
        const engine::GameObject* o = world_.world().tryFind(name);
        return o && !o->removed();
    }
    // Removed, now or at the end of this frame.
    bool gone(const std::string& name) {
        const engine::GameObject* o = world_.any(name);
        return !o || o->removed();
    }
    bool imageOn(const std::string& name) { return imageOf(any(name)).enabled(); }
    bool colliderOn(const std::string& name) { return colliderOf(any(name)).enabled(); }
    bool textOn(const std::string& name) { return textOf(any(name)).enabled(); }
    bool buttonOn(const std::string& name) { return buttonOf(any(name)).enabled(); }
    bool animationOn(const std::string& name) { return animationOf(any(name)).enabled(); }
    bool motionOn(const std::string& name) { return hintMotionOf(any(name)).enabled(); }
    float alpha(const std::string& name) { return imageOf(any(name)).color.a; }

  private:
    GameWorld& world_;
};

}  // namespace testing_support
