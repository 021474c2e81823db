/*
 * Answers where a collider lies in the world and whether a point falls inside it. Both answers
 * start from the same local size and centre offset.
 */
#include "platform/physics/box_collider.h"

#include <algorithm>

#include "platform/scene/game_object.h"

namespace engine {

Vec2 BoxCollider::effectiveSize() const {
    // Unless both sides are positive the object's own size is used whole: 10 by 0 does not keep
    // the 10.
    if (size.x > 0 && size.y > 0) return size;
    return gameObject().size();
}

BoxCollider::Box BoxCollider::worldBox() const {
    return boxFor(gameObject().worldMatrix());
}

BoxCollider::Box BoxCollider::boxFor(const Affine2D& m) const {
    const Vec2 s = effectiveSize();
    const float hx = s.x / 2, hy = s.y / 2;
    Box box{1e30f, 1e30f, -1e30f, -1e30f};
    for (Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{-hx, hy}, Vec2{hx, hy}}) {
        const Vec2 p = m.apply({corner.x + offset.x, corner.y + offset.y});
        box.minX = std::min(box.minX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxX = std::max(box.maxX, p.x);
        box.maxY = std::max(box.maxY, p.y);
    }
    return box;
}

bool BoxCollider::containsWorldPoint(Vec2 p) const {
    // Testing in local space follows the object's turn exactly, where worldBox encloses a turned
    // box loosely.
    const Vec2 local = gameObject().worldMatrix().inverse().apply(p);
    const Vec2 s = effectiveSize();
    return std::abs(local.x - offset.x) <= s.x / 2 && std::abs(local.y - offset.y) <= s.y / 2;
}

}  // namespace engine
