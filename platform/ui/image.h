#pragma once
// A picture drawn over the object's rectangle: enable flag, colour with alpha, fill fraction.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace engine {

class Image : public Component {
    JM_COMPONENT(Image)
  public:
    std::string picture;  // asset path, e.g. "pictures/bowl.svg"; empty draws a plain rectangle
    Color color;
    float fill = 1;              // fraction shown from the left edge
    bool blocksPointer = false;  // a full-screen panel swallows presses meant for what is below
    bool mirrored = false;       // drawn in mirror image, left for right
    // A sign that reads the same in every direction (a tick, a digit): a layout turned for a
    // right-to-left language moves it but never turns it over.
    bool keepsShape = false;

    void reflect(Reflector& r) override {
        r.field("picture", picture);
        r.field("color", color);
        r.field("fill", fill);
        r.field("blocksPointer", blocksPointer);
        r.field("mirrored", mirrored);
        r.field("keepsShape", keepsShape);
    }
    // "set the image colour of N to white with alpha A"
    void setWhiteAlpha(float alpha) { color = {1, 1, 1, alpha}; }
};

// The picture on an object; throws MissingObject when it has none.
inline Image& imageOf(const GameObject& object) {
    return object.get<Image>();
}

}  // namespace engine
