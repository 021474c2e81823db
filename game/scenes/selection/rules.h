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

void selectionDrop(HandleCollision& target, engine::GameObject& item);
void selectionPress(Drag& drag);
void selectionRelease(Drag& drag);

namespace guide {
void selectionMoves(const engine::World& world, const Choices& choices, Candidates& out);
}  // namespace guide

}  // namespace game
