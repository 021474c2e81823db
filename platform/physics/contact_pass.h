#pragma once
// Trigger contacts: a contact begins when two enabled colliders of active objects start to
// overlap and at least one of them is a moving body. Every contact handler on either object
// hears it, with the other object.
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/scene/frame_step.h"
#include "platform/scene/math.h"

namespace engine {

class World;

class ContactPass : public FrameStep {
  public:
    explicit ContactPass(World& world) : world_(world) {}
    void advance(double) override { run(); }
    void sceneLoaded() override { clear(); }
    void run();
    void clear() { overlapping_.clear(); }

  private:
    struct Live {
        BoxCollider* collider;
        GameObject* object;
        BoxCollider::Box box;
        bool body;
    };
    World& world_;
    std::vector<Live> live_;
    std::vector<std::pair<GameObject*, Affine2D>> stack_;
    std::set<std::pair<const void*, const void*>> overlapping_;
};

}  // namespace engine
