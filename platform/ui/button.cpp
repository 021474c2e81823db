/*
 * Resolves a tap's bindings one after another by target, component and operation name; a lookup
 * that finds nothing ends only its own binding.
 */
#include "platform/ui/button.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

void Button::click() {
    // Keeps onClick alive if an operation frees this button.
    auto keepAlive = shared_from_this();
    GameObject* self = owner();
    for (const auto& binding : onClick) {
        world().runHandler("Button.onClick", [&] {
            GameObject& target = binding.target.get();
            Component* component = target.findComponent(binding.component);
            if (!component)
                throw MissingObject(binding.component + " on \"" + target.name() + "\"");
            component->call(binding.operation, binding.passSelf ? self : nullptr);
        });
    }
}

}  // namespace engine
