#pragma once
// Components are created from scene files by class name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace engine {

class ComponentRegistry {
  public:
    using Factory = std::function<std::shared_ptr<Component>()>;

    // A registry that already knows the engine's own components.
    static ComponentRegistry withEngineComponents();

    template <class C>
    void add() {
        factories_[std::string(C::kTypeName)] = [] { return std::make_shared<C>(); };
    }
    std::shared_ptr<Component> create(std::string_view typeName) const;
    bool has(std::string_view typeName) const;
    std::vector<std::string> names() const;
    // The operations a class offers, from a throwaway instance.
    std::vector<Operation> operationsOf(std::string_view typeName) const;

  private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
