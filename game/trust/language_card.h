#pragma once
// The grown-ups' card of every language the game speaks, opened from the corner's language row:
// one large button for each, named in itself and drawn in that language's own letters, so that a
// parent who cannot read the language shown finds theirs at a glance and in one tap. The one
// shown is marked by a tick as well as by its colour. A tap on a name chooses it and closes the
// card back to the corner; the close button, or a tap beside the card, closes it choosing none.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/draw_list.h"
#include "platform/backend/scene_pictures.h"

namespace engine {
class World;
}

namespace game::trust {

class LanguageCard {
  public:
    // `choose` is given the index of the language tapped, in the game's table of languages.
    explicit LanguageCard(std::function<void(std::size_t)> choose) : choose_(std::move(choose)) {}

    void open(const engine::World& world);
    // Whether the screen shows the last frame drawn. Until a frame with the card has been
    // shown, a page may still show the corner (its name fonts on their way): a tap there is not
    // meant for the card, so the card ignores it.
    void screenShows(bool lastFrame);
    // Takes every pointer event of the frame while it is open.
    void beforeFrame(const engine::World& world, std::vector<engine::PointerEvent>& events);
    void draw(engine::DrawList& list) const;
    static std::vector<engine::PictureUse> pictures();

    bool showing() const { return open_; }
    // Where a language's button and the close button are, in canvas pixels, in the layout of the
    // language shown now (right to left in Arabic and Hebrew).
    static engine::Vec2 buttonCentre(std::size_t language);
    static engine::Vec2 closeCentre();

  private:
    // The language under the point, the table's size for the close button, -1 on the card
    // between them, -2 beside it.
    static int targetAt(float x, float y);
    void close(const engine::World& world, const char* reason);

    std::function<void(std::size_t)> choose_;
    bool open_ = false;
    int downTarget_ = -2;
    // Since it opened: not yet told, a frame with it still held back, or one shown.
    enum class Sight { Untold, Hidden, Seen } sight_ = Sight::Untold;
    bool unseenTapTraced_ = false;
};

}  // namespace game::trust
