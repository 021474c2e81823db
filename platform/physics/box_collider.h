#pragma once
// A box in the object's local rectangle units: what the pointer hits and what trigger
// contacts test. Switching it off forgets its overlaps.
#include <cstdint>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace engine {

class GameObject;

class BoxCollider : public Component {
    JM_COMPONENT(BoxCollider)
  public:
    Vec2 size{0, 0};    // 0 means the object's own size
    Vec2 offset{0, 0};  // centre offset in local units

    void reflect(Reflector& r) override {
        r.field("size", size);
        r.field("offset", offset);
    }
    Vec2 effectiveSize() const;
    // How many contacts of this object a handler on either side has heard: whether something
    // took notice of a dragged item between its press and its release.
    std::uint64_t contactsHeard = 0;
    // Corner-based world-space bounding box, for contacts.
    struct Box {
        float minX, minY, maxX, maxY;
    };
    Box worldBox() const;
    Box boxFor(const Affine2D& objectToWorld) const;
    bool containsWorldPoint(Vec2 p) const;
};

// Components that hear trigger contacts implement this.
class ContactHandler {
  public:
    virtual ~ContactHandler() = default;
    virtual void OnTriggerEnter(GameObject& other) = 0;
};

// Components that hear the pointer on their object's collider implement this.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
};

// The trigger volume of an object; throws MissingObject when it has none.
inline BoxCollider& colliderOf(const GameObject& object) {
    return object.get<BoxCollider>();
}

}  // namespace engine
