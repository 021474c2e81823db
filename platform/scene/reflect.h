#pragma once
// Components describe their settings and their operations to the engine through one visitor.
// The scene loader uses it to set fields from content and to check bindings; buttons, delayed
// calls, then-steps and clip events use it to call operations by name.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/math.h"
#include "platform/scene/object_ref.h"

namespace engine {

class GameObject;
struct AnimationClip;
struct ButtonBinding;
struct EmitterSettings;

enum class Visibility { Public, Private };

struct Operation {
    std::string_view name;
    Visibility visibility = Visibility::Public;
    bool takesObject = false;  // bound buttons may pass themselves
    std::function<void(GameObject*)> call;
};

class Reflector {
  public:
    virtual ~Reflector() = default;
    virtual void field(std::string_view, bool&) {}
    virtual void field(std::string_view, int&) {}
    virtual void field(std::string_view, float&) {}
    virtual void field(std::string_view, std::string&) {}
    virtual void field(std::string_view, Vec3&) {}
    virtual void field(std::string_view, Vec2&) {}
    virtual void field(std::string_view, Color&) {}
    virtual void field(std::string_view, ObjectRef&) {}
    virtual void field(std::string_view, std::vector<ObjectRef>&) {}
    virtual void field(std::string_view, std::vector<std::string>&) {}
    virtual void field(std::string_view, std::vector<ButtonBinding>&) {}
    virtual void field(std::string_view, std::vector<AnimationClip>&) {}
    virtual void field(std::string_view, EmitterSettings&) {}
    virtual void operation(const Operation&) {}

    template <class C>
    void op(std::string_view name, C* self, void (C::*fn)(),
            Visibility visibility = Visibility::Public) {
        operation({name, visibility, false, [self, fn](GameObject*) { (self->*fn)(); }});
    }
    template <class C>
    void op(std::string_view name, C* self, void (C::*fn)(GameObject&),
            Visibility visibility = Visibility::Public) {
        operation({name, visibility, true, [self, fn](GameObject* arg) { (self->*fn)(*arg); }});
    }
};

}  // namespace engine
