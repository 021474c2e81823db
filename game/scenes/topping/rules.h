#pragma once
// This scene's rules for the shared mechanisms, gathered in its entry (entry.cpp).
#include "game/guide/scene_moves.h"

namespace engine {
class GameObject;
class Reflector;
class World;
}  // namespace engine

namespace game {

namespace guide {
void toppingMoves(const engine::World& world, const Choices& choices, Candidates& out);
}  // namespace guide

}  // namespace game
