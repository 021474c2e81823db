#pragma once
// A push button: a tap on the object's rectangle calls public operations bound by name.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_ref.h"

namespace engine {

// One tap action: call `operation` of the `component` on `target`, passing the button's own
// object when `passSelf` is set.
struct ButtonBinding {
    ObjectRef target;
    std::string component;
    std::string operation;
    bool passSelf = false;
};

class Button : public Component {
    JM_COMPONENT(Button)
  public:
    std::vector<ButtonBinding> onClick;
    float pressedScale = 0.92f;  // a pressed button shrinks a little, so small hands see it react

    void reflect(Reflector& r) override {
        r.field("onClick", onClick);
        r.field("pressedScale", pressedScale);
    }
    // Runs every binding, each as its own handler.
    void click();
};

// The button on an object; throws MissingObject when it has none.
inline Button& buttonOf(const GameObject& object) {
    return object.get<Button>();
}

}  // namespace engine
