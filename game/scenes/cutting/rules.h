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

void cuttingDrop(HandleCollision& target, engine::GameObject& item);
void cuttingPress(Drag& drag);
void cuttingRelease(Drag& drag);
void cuttingClipEndings(HandleAnimation& clips, engine::Reflector& r);

namespace guide {
void cuttingMoves(const engine::World& world, const Choices& choices, Candidates& out);
}  // namespace guide

}  // namespace game
