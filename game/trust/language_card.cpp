#include "game/trust/language_card.h"

#include <cmath>
#include <string>

#include "game/trust/card_drawing.h"
#include "game/trust/language_row.h"
#include "platform/i18n/languages.h"
#include "platform/i18n/tr.h"
#include "platform/scene/world.h"

namespace game::trust {

namespace {

// The corner's card, at the size the corner's two columns give it: one picture made for both.
constexpr float kCardX = 667, kCardY = 375, kCardW = 1300, kCardH = 708;
constexpr float kTop = kCardY - kCardH / 2, kHeadHeight = 130, kBottomMargin = 26;
constexpr float kSideMargin = 30;
constexpr std::size_t kColumns = 6;
// 192 x 120 pixels: at least a gate key's 116 each way, 56 CSS pixels on the smallest phone.
constexpr float kButtonW = 192, kButtonH = 120, kClose = 104, kMark = 48;
constexpr float kNameSize = 36;
constexpr const char* kCardPicture = "pictures/corner_card.svg";
constexpr const char* kButtonPicture = "pictures/language_button.svg";
constexpr const char* kChosenPicture = "pictures/language_button_chosen.svg";
constexpr const char* kMarkPicture = "pictures/language_chosen_mark.svg";
constexpr const char* kClosePicture = "pictures/button_close.svg";

std::size_t rows() {
    return (engine::languages().size() + kColumns - 1) / kColumns;
}

std::size_t shownLanguage() {
    return engine::languageByCode(engine::shownCatalogue().code()).value_or(engine::kEnglish);
}

// A press the card did not take: its release chooses nothing and closes nothing.
constexpr int kNoPress = -3;

bool inside(float x, float y, engine::Vec2 c, float w, float h) {
    return std::abs(x - c.x) <= w / 2 && std::abs(y - c.y) <= h / 2;
}

nlohmann::ordered_json point(engine::Vec2 p) {
    return nlohmann::ordered_json{std::round(p.x), std::round(p.y)};
}

}  // namespace

using card::picture;
using card::words;

engine::Vec2 LanguageCard::buttonCentre(std::size_t language) {
    const float pitchX = (kCardW - 2 * kSideMargin) / static_cast<float>(kColumns);
    const float pitchY = (kCardH - kHeadHeight - kBottomMargin) / static_cast<float>(rows());
    const auto column = static_cast<float>(language % kColumns);
    const auto row = static_cast<float>(language / kColumns);
    const float x = kCardX - kCardW / 2 + kSideMargin + (column + 0.5f) * pitchX;
    return {card::mirrored() ? 2 * kCardX - x : x, kTop + kHeadHeight + (row + 0.5f) * pitchY};
}

engine::Vec2 LanguageCard::closeCentre() {
    const float x = kCardX + kCardW / 2 - 80;
    return {card::mirrored() ? 2 * kCardX - x : x, kTop + 66};
}

int LanguageCard::targetAt(float x, float y) {
    if (!inside(x, y, {kCardX, kCardY}, kCardW, kCardH)) return -2;
    const std::size_t n = engine::languages().size();
    for (std::size_t i = 0; i < n; ++i)
        if (inside(x, y, buttonCentre(i), kButtonW, kButtonH)) return static_cast<int>(i);
    if (inside(x, y, closeCentre(), kClose * 1.3f, kClose * 1.3f)) return static_cast<int>(n);
    return -1;
}

void LanguageCard::open(const engine::World& world) {
    if (open_) return;
    open_ = true;
    downTarget_ = -2;
    sight_ = Sight::Untold;
    unseenTapTraced_ = false;
    // Where each language answers, so that a robot or a test can play the grown-up.
    nlohmann::ordered_json languages = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < engine::languages().size(); ++i)
        languages.push_back(
            {{"language", engine::languages()[i].code}, {"at", point(buttonCentre(i))}});
    world.trace({{"ev", "corner"},
                 {"action", "languages shown"},
                 {"shown", engine::languages()[shownLanguage()].code},
                 {"languages", languages},
                 {"close", point(closeCentre())}});
}

void LanguageCard::close(const engine::World& world, const char* reason) {
    open_ = false;
    world.trace({{"ev", "corner"}, {"action", "languages closed"}, {"reason", reason}});
}

void LanguageCard::screenShows(bool lastFrame) {
    if (open_ && sight_ != Sight::Seen) sight_ = lastFrame ? Sight::Seen : Sight::Hidden;
}

void LanguageCard::beforeFrame(const engine::World& world,
                               std::vector<engine::PointerEvent>& events) {
    if (!open_) return;
    if (sight_ == Sight::Hidden) {
        // A press begun on the corner still on screen ends nowhere, wherever it is let go.
        for (const engine::PointerEvent& e : events)
            if (e.type == engine::PointerEvent::Type::Down) downTarget_ = kNoPress;
        if (!events.empty() && !unseenTapTraced_) {
            unseenTapTraced_ = true;
            world.trace({{"ev", "corner"}, {"action", "languages not shown yet"}});
        }
        events.clear();
        return;
    }
    const int closeTarget = static_cast<int>(engine::languages().size());
    for (const engine::PointerEvent& e : events) {
        if (!open_) break;
        if (e.type == engine::PointerEvent::Type::Down) {
            downTarget_ = targetAt(e.x, e.y);
        } else if (e.type == engine::PointerEvent::Type::Up) {
            const int up = targetAt(e.x, e.y);
            if (downTarget_ == -2 && up == -2) {
                close(world, "tap outside");
            } else if (up >= 0 && up == downTarget_) {
                if (up == closeTarget) {
                    close(world, "close");
                } else {
                    // Closed first: what the choice sets off (the stored value, the language
                    // shown) is traced after the card.
                    close(world, "chosen");
                    choose_(static_cast<std::size_t>(up));
                }
            }
            downTarget_ = -2;
        }
    }
    events.clear();
}

void LanguageCard::draw(engine::DrawList& list) const {
    if (!open_) return;
    card::dimScreen(list);
    picture(list, kCardX, kCardY, kCardW, kCardH, kCardPicture);
    words(list, kCardX, kTop + 72, 700, 70, engine::tr(languageWords()), 50);
    const engine::Vec2 c = closeCentre();
    picture(list, c.x, c.y, kClose, kClose, kClosePicture);
    const std::size_t shown = shownLanguage();
    const bool rtl = card::mirrored();
    for (std::size_t i = 0; i < engine::languages().size(); ++i) {
        const engine::Language& language = engine::languages()[i];
        const engine::Vec2 at = buttonCentre(i);
        const bool chosen = i == shown;
        picture(list, at.x, at.y, kButtonW, kButtonH, chosen ? kChosenPicture : kButtonPicture);
        // The tick sits on the corner where the row's reading starts.
        if (chosen)
            picture(list, at.x + (rtl ? 1 : -1) * (kButtonW / 2 - kMark / 2 + 6),
                    at.y - kButtonH / 2 + kMark / 2 - 6, kMark, kMark, kMarkPicture);
        // Each name in its own language's letters and font, whatever language the card is in.
        // On the button's face, above its edge.
        words(list, at.x, at.y - 4, kButtonW - 24, kButtonH - 28, engine::ownNameOnButton(language),
              kNameSize);
        list.commands.back().language = language.code;
    }
}

std::vector<engine::PictureUse> LanguageCard::pictures() {
    return {{kCardPicture, kCardW, kCardH},
            {kButtonPicture, kButtonW, kButtonH},
            {kChosenPicture, kButtonW, kButtonH},
            {kMarkPicture, kMark, kMark},
            {kClosePicture, kClose, kClose}};
}

}  // namespace game::trust
