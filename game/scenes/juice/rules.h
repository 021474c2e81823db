#pragma once
// This scene's rules for the shared mechanisms, gathered in its entry (entry.cpp).
#include "game/guide/scene_moves.h"

namespace engine {
class GameObject;
class Reflector;
class World;
}  // namespace engine

namespace game {

class Drag;
class HandleAnimation;
class HandleCollision;

void juiceDrop(HandleCollision& target, engine::GameObject& item);
void juicePress(Drag& drag);
void juiceRelease(Drag& drag);
void juiceDropTargetOperations(HandleCollision& target, engine::Reflector& r);
void juiceClipEndings(HandleAnimation& clips, engine::Reflector& r);

namespace guide {
void juiceMoves(const engine::World& world, const Choices& choices, Candidates& out);
}  // namespace guide

}  // namespace game
