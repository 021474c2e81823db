/*
 * Makes scene components from class names through a map of factories. An unknown name is an
 * ordinary answer, not an error: create() gives null and operationsOf() an empty list. The map's
 * transparent comparator lets a string_view be looked up without building a string.
 */
#include "platform/content/component_registry.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_emitter.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {

// Adding a class whose kTypeName is already registered replaces the earlier factory.
ComponentRegistry ComponentRegistry::withEngineComponents() {
    ComponentRegistry r;
    r.add<Image>();
    r.add<Text>();
    r.add<Button>();
    r.add<BoxCollider>();
    r.add<AudioSource>();
    r.add<Animator>();
    r.add<ParticleEmitter>();
    return r;
}

std::shared_ptr<Component> ComponentRegistry::create(std::string_view typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

bool ComponentRegistry::has(std::string_view typeName) const {
    return factories_.find(typeName) != factories_.end();
}

// Names come out sorted, whatever the order of registration, because the map keeps its keys
// ordered.
std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : factories_) out.push_back(name);
    return out;
}

namespace {
class OperationLister : public Reflector {
  public:
    void operation(const Operation& op) override { ops.push_back(op); }
    std::vector<Operation> ops;
};
}  // namespace

// The instance reflects itself into a lister that copies each operation; the results describe
// operations but cannot be called.
std::vector<Operation> ComponentRegistry::operationsOf(std::string_view typeName) const {
    auto instance = create(typeName);
    if (!instance) return {};
    OperationLister lister;
    instance->reflect(lister);
    for (auto& op : lister.ops) op.call = nullptr;  // the instance goes; keep only the shape
    return lister.ops;
}

}  // namespace engine
