#pragma once
// Trigger contacts: a contact begins when two enabled colliders of active objects start to
// overlap and at least one of them is a moving body. Every contact handler on either object
// hears it, with the other object.
#include <cstdint>
#include <set>
#include <utility>

namespace engine {

class World;

class ContactPass {
  public:
    explicit ContactPass(World& world) : world_(world) {}
    void run();
    void clear() { overlapping_.clear(); }

  private:
    World& world_;
    std::set<std::pair<const void*, const void*>> overlapping_;
};

}  // namespace engine
