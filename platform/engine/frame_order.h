#pragma once
// The order of one frame, for whoever assembles a world.
namespace engine {

class World;

// Installs the engine's passes in the order every frame runs them.
void installFrameOrder(World& world);

}  // namespace engine
