#include "game/trust/corner.h"

#include <algorithm>
#include <cmath>

#include "game/trust/card_drawing.h"
#include "game/trust/play_settings.h"
#include "platform/i18n/tr.h"
#include "platform/scene/world.h"

namespace game::trust {

namespace {

constexpr float kCardX = 667, kOneColumnW = 860, kColumnsW = 1300;
// Rows are 112 pixels high (54 CSS pixels on the smallest phone); more rows than a column holds
// at that height go into further columns, and only beyond three do rows share the height.
constexpr float kTallestRow = 112, kHeadHeight = 130, kFootHeight = 130, kMargin = 20;
constexpr float kSwitchW = 190, kSwitchH = 104, kLinkW = 300, kLinkH = 100, kDone = 104;
// The words on a link's button keep inside its face, above its darker lip: two lines of a
// long choice shrink rather than touch the outline.
constexpr float kLinkWordsH = 64;
constexpr float kIcon = 60;
constexpr std::size_t kMostColumns = 3;
constexpr const char* kIcons[] = {
    "pictures/corner_icon_music.svg",    "pictures/corner_icon_sounds.svg",
    "pictures/corner_icon_hand.svg",     "pictures/corner_icon_switch.svg",
    "pictures/corner_icon_slow.svg",     "pictures/corner_icon_tap_drink.svg",
    "pictures/corner_icon_language.svg", "pictures/corner_icon_privacy.svg"};
constexpr const char* kCardPicture = "pictures/corner_card.svg";
constexpr const char* kOnPicture = "pictures/switch_on.svg";
constexpr const char* kOffPicture = "pictures/switch_off.svg";
constexpr const char* kLinkPicture = "pictures/corner_link.svg";
constexpr const char* kDonePicture = "pictures/corner_done.svg";

// The point is measured from the centre c, and the edges count as inside.
bool inside(float x, float y, engine::Vec2 c, float w, float h) {
    return std::abs(x - c.x) <= w / 2 && std::abs(y - c.y) <= h / 2;
}

// The card is laid out from the left and, in a language written from the right, drawn and
// answered in mirror image: its first column on the right, each row's picture and words at
// the right and its control at the left.
float across(float x) {
    return card::mirrored() ? 2 * kCardX - x : x;
}

}  // namespace

using card::picture;
using card::words;

std::vector<CornerRow> standardCornerRows(PlaySettings& settings,
                                          std::function<void()> openPolicy) {
    auto toggle = [&settings](const char* key) -> CornerRow {
        return {"", [&settings, key] { return settings.on(key); },
                [&settings, key] { settings.set(key, !settings.on(key)); }, key};
    };
    std::vector<CornerRow> rows = {toggle(kMusic), toggle(kSounds), toggle(kHand)};
    rows[0].label = engine::trNoop("Music");
    rows[1].label = engine::trNoop("Sound effects");
    rows[2].label = engine::trNoop("Helping hand");
    rows[0].picture = "pictures/corner_icon_music.svg";
    rows[1].picture = "pictures/corner_icon_sounds.svg";
    rows[2].picture = "pictures/corner_icon_hand.svg";
    rows.push_back(
        {engine::trNoop("Privacy policy"), nullptr, std::move(openPolicy), "privacy policy"});
    rows.back().picture = "pictures/corner_icon_privacy.svg";
    return rows;
}

struct Corner::Layout {
    float top, height, row, width;
    std::size_t perColumn, columns;
    std::size_t column(std::size_t i) const { return i / perColumn; }
    float rowY(std::size_t i) const {
        return top + kHeadHeight + (static_cast<float>(i % perColumn) + 0.5f) * row;
    }
    float columnWidth() const { return (width - 60) / static_cast<float>(columns); }
    float columnLeft(std::size_t i) const {
        return kCardX - width / 2 + 30 + static_cast<float>(column(i)) * columnWidth();
    }
    // Switches and links shrink with their row.
    float scale() const { return row / kTallestRow; }
};

Corner::Layout Corner::layout() const {
    const std::size_t n = std::max<std::size_t>(rows_.size(), 1);
    const float room = 750 - 2 * kMargin - kHeadHeight - kFootHeight;
    const auto fitting = static_cast<std::size_t>(room / kTallestRow);
    const std::size_t columns = std::min(kMostColumns, (n + fitting - 1) / fitting);
    const std::size_t perColumn = (n + columns - 1) / columns;
    const float row = std::min(kTallestRow, room / static_cast<float>(perColumn));
    const float height = kHeadHeight + row * static_cast<float>(perColumn) + kFootHeight;
    return {375 - height / 2, height, row, columns > 1 ? kColumnsW : kOneColumnW,
            perColumn,        columns};
}

engine::Vec2 Corner::rowTarget(std::size_t row) const {
    const Layout l = layout();
    const float right = l.columnLeft(row) + l.columnWidth() - 12;
    const float w = controlWidth(row) * l.scale();
    return {across(right - w / 2), l.rowY(row)};
}

float Corner::controlWidth(std::size_t row) const {
    if (rows_[row].isOn) return kSwitchW;
    // A choice's or a link's button leaves its row room for the picture and the words.
    return std::min(kLinkW, layout().columnWidth() * 0.36f);
}

engine::Vec2 Corner::doneCentre() const {
    const Layout l = layout();
    return {kCardX, l.top + l.height - kFootHeight / 2};
}

bool Corner::onCard(float x, float y) const {
    const Layout l = layout();
    return std::abs(x - kCardX) <= l.width / 2 && y >= l.top && y <= l.top + l.height;
}

int Corner::targetAt(float x, float y) const {
    const Layout l = layout();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // The whole row answers, not only its switch: a grown-up's finger need not aim.
        const engine::Vec2 centre{across(l.columnLeft(i) + l.columnWidth() / 2), l.rowY(i)};
        if (inside(x, y, centre, l.columnWidth() - 10, l.row)) return int(i);
    }
    if (inside(x, y, doneCentre(), kDone * 1.3f, kDone * 1.3f)) return int(rows_.size());
    return -1;
}

void Corner::open(const engine::World& world) {
    if (open_) return;
    open_ = true;
    downTarget_ = -2;
    // Where each row answers, so that a robot or a test can play the grown-up.
    auto at = [](engine::Vec2 p) {
        return nlohmann::ordered_json{std::round(p.x), std::round(p.y)};
    };
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        nlohmann::ordered_json row{{"row", rows_[i].name}, {"at", at(rowTarget(i))}};
        if (rows_[i].isOn) row["on"] = rows_[i].isOn();
        if (rows_[i].choice) row["choice"] = rows_[i].choice();
        rows.push_back(std::move(row));
    }
    world.trace(
        {{"ev", "corner"}, {"action", "shown"}, {"rows", rows}, {"done", at(doneCentre())}});
}

void Corner::close(const engine::World& world, const char* reason) {
    open_ = false;
    world.trace({{"ev", "corner"}, {"action", "closed"}, {"reason", reason}});
}

void Corner::beforeFrame(const engine::World& world, std::vector<engine::PointerEvent>& events) {
    if (!open_) return;
    for (const engine::PointerEvent& e : events) {
        if (!open_) break;
        if (e.type == engine::PointerEvent::Type::Down) {
            downTarget_ = onCard(e.x, e.y) ? targetAt(e.x, e.y) : -2;
        } else if (e.type == engine::PointerEvent::Type::Up) {
            const int up = onCard(e.x, e.y) ? targetAt(e.x, e.y) : -2;
            if (downTarget_ == -2 && up == -2) {
                close(world, "tap outside");
            } else if (up >= 0 && up == downTarget_) {
                if (up == int(rows_.size())) {
                    close(world, "done");
                } else {
                    CornerRow& row = rows_[std::size_t(up)];
                    row.act();
                    nlohmann::ordered_json ev{
                        {"ev", "corner"}, {"action", "tapped"}, {"row", row.name}};
                    if (row.isOn) ev["on"] = row.isOn();
                    if (row.choice) ev["choice"] = row.choice();
                    world.trace(std::move(ev));
                }
            }
            downTarget_ = -2;
        }
    }
    events.clear();
}

void Corner::draw(engine::DrawList& list) const {
    if (!open_) return;
    card::dimScreen(list);
    const Layout l = layout();
    picture(list, kCardX, l.top + l.height / 2, l.width, l.height, kCardPicture);
    words(list, kCardX, l.top + 72, 700, 70, engine::tr("Grown-ups' corner"), 50);
    const float mirror = card::mirrored() ? -1 : 1;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const CornerRow& row = rows_[i];
        const engine::Vec2 t = rowTarget(i);
        const float controlX = across(t.x);  // as laid out from the left
        const float k = l.scale();
        const float left = l.columnLeft(i) + 6, icon = kIcon * std::max(k, 0.6f);
        if (!row.picture.empty())
            picture(list, across(left + icon / 2), t.y, icon, icon, row.picture.c_str());
        const float wordsLeft = left + icon + 10;
        const float wordsRight = controlX - controlWidth(i) * k / 2 - 8;
        // Set to start at the left, a right-to-left text starts at the right.
        words(list, across((wordsLeft + wordsRight) / 2), t.y, wordsRight - wordsLeft, l.row,
              engine::tr(row.label), 42 * std::max(k, 0.8f), engine::TextAlign::Left);
        if (row.isOn) {
            const bool on = row.isOn();
            // Mirrored too: on is the knob at the end the row's words run towards.
            picture(list, t.x, t.y, mirror * kSwitchW * k, kSwitchH * k,
                    on ? kOnPicture : kOffPicture);
            words(list, across(controlX + (on ? -34 : 34) * k), t.y + 2 * k, 80 * k, kSwitchH * k,
                  // Translators: written on a small switch, so a short word.
                  on ? engine::tr("on") : engine::tr("off"), 30 * k, engine::TextAlign::Center,
                  card::kWhite);
        } else {
            // A choice of a few is a button that says what is chosen; a tap steps on.
            const float w = controlWidth(i) * k;
            picture(list, t.x, t.y, w, kLinkH * k, kLinkPicture);
            words(list, t.x, t.y + 2 * k, w - 30 * k, kLinkWordsH * k,
                  row.choiceOnButton ? row.choiceOnButton()
                  : row.choice       ? engine::tr(row.choice())
                                     : engine::tr("Read it"),
                  36 * k, engine::TextAlign::Center, card::kWhite);
        }
    }
    const engine::Vec2 d = doneCentre();
    picture(list, d.x, d.y, kDone, kDone, kDonePicture);
}

std::vector<engine::PictureUse> Corner::pictures() {
    // The card's size depends on the rows; the one the game's corner uses (two columns of
    // four) is made ahead.
    const float height = kHeadHeight + kTallestRow * 4 + kFootHeight;
    const float link = std::min(kLinkW, (kColumnsW - 60) / 2 * 0.36f);
    std::vector<engine::PictureUse> out = {{kCardPicture, kColumnsW, height},
                                           {kOnPicture, kSwitchW, kSwitchH},
                                           {kOffPicture, kSwitchW, kSwitchH},
                                           {kLinkPicture, link, kLinkH},
                                           {kDonePicture, kDone, kDone}};
    for (const char* icon : kIcons) out.push_back({icon, kIcon, kIcon});
    return out;
}

}  // namespace game::trust
