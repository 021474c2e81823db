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
class HandleCollision;

void cuttingDrop(HandleCollision& target, engine::GameObject& item);
void cuttingPress(Drag& drag);
void cuttingRelease(Drag& drag);

namespace guide {
void cuttingMoves(const engine::World& world, const Choices& choices, Candidates& out);
}  // namespace guide

}  // namespace game
