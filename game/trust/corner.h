#pragma once
// The grown-ups' corner, reached from the main menu through the gate: one row for each thing a
// grown-up may choose, each with a picture and a big switch, and a link to the privacy policy.
// Rows are a list, so a new choice is one more entry in it; the card grows to hold them, in
// columns side by side once one column would make them too low for a finger.
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/draw_list.h"
#include "platform/backend/scene_pictures.h"

namespace engine {
class World;
}

namespace game::trust {

class PlaySettings;

struct CornerRow {
    std::string label;
    // A switch when `isOn` is set; a choice of a few when `choice` is; otherwise a link that
    // `act` follows.
    std::function<bool()> isOn;
    std::function<void()> act;  // a switch: flip it; a choice: step to the next one
    std::string name;           // in the trace
    std::function<std::string()> choice = nullptr;  // the words of the one chosen now
    // How its button writes them, where that is not the words themselves.
    std::function<std::string()> choiceOnButton = nullptr;
    std::string picture = {};  // what the row is about, drawn before its words
};

// Music, sound effects, the helping hand and the policy page.
std::vector<CornerRow> standardCornerRows(PlaySettings& settings, std::function<void()> openPolicy);

class Corner {
  public:
    explicit Corner(std::vector<CornerRow> rows) : rows_(std::move(rows)) {}

    void open(const engine::World& world);
    // Takes every pointer event of the frame while it is open.
    void beforeFrame(const engine::World& world, std::vector<engine::PointerEvent>& events);
    void draw(engine::DrawList& list) const;
    static std::vector<engine::PictureUse> pictures();

    bool showing() const { return open_; }
    // Where to tap for a row's switch or link, and for "done" (canvas pixels).
    engine::Vec2 rowTarget(std::size_t row) const;
    engine::Vec2 doneCentre() const;
    const std::vector<CornerRow>& rows() const { return rows_; }

  private:
    struct Layout;
    Layout layout() const;
    // The row whose target is under the point, rows().size() for "done", -1 for none.
    int targetAt(float x, float y) const;
    // How wide the row's switch, choice or link is drawn at full size.
    float controlWidth(std::size_t row) const;
    bool onCard(float x, float y) const;
    void close(const engine::World& world, const char* reason);

    std::vector<CornerRow> rows_;
    bool open_ = false;
    int downTarget_ = -2;  // -2: the press was beside the card
};

}  // namespace game::trust
