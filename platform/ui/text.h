#pragma once
// A line or two of words drawn over the object's rectangle with the game's font.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/math.h"
#include "platform/ui/text_align.h"

namespace engine {

class Text : public Component {
    JM_COMPONENT(Text)
  public:
    std::string text;
    float fontSize = 40;
    Color color{0.29f, 0.17f, 0.10f, 1};
    std::string align = "center";  // left, center, right
    // The language the words are in when it is not the game's (a language's name written in
    // itself); set by code, not by scene files.
    std::string language;
    // A picture drawn behind the words whenever they are drawn, centred on the object: a sign
    // that comes and goes with the words it carries. Its size defaults to the object's; a larger
    // one leaves the words their box inside the sign's border.
    std::string backdrop;
    Vec2 backdropSize{0, 0};

    void reflect(Reflector& r) override {
        r.field("text", text);
        r.field("fontSize", fontSize);
        r.field("color", color);
        r.field("align", align);
        r.field("backdrop", backdrop);
        r.field("backdropSize", backdropSize);
    }
    TextAlign alignment() const {
        if (align == "left") return TextAlign::Left;
        if (align == "right") return TextAlign::Right;
        return TextAlign::Center;
    }
};

// The words on an object; throws MissingObject when it has none.
inline Text& textOf(const GameObject& object) {
    return object.get<Text>();
}

}  // namespace engine
