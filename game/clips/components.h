#pragma once
// The components of this folder, registered by the names scene files use.
#include "platform/content/component_registry.h"

namespace game {

void registerClipComponents(engine::ComponentRegistry& registry);

}  // namespace game
