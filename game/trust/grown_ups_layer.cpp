#include "game/trust/grown_ups_layer.h"

#include "game/flow/store_pages.h"
#include "game/trust/access_rows.h"
#include "game/trust/language_row.h"
#include "platform/device/browser.h"
#include "platform/device/int_store.h"
#include "platform/i18n/languages.h"
#include "platform/scene/world.h"

namespace game::trust {

namespace {
// The standard rows, then how this child reaches the game, with the policy link kept last.
std::vector<CornerRow> cornerRows(engine::World& world, PlaySettings& settings,
                                  std::function<void()> openLanguages) {
    std::vector<CornerRow> rows = standardCornerRows(
        settings, [&world] { world.browser().open(shownPrivacyPolicyAddress()); });
    auto access = accessCornerRows(world.store());
    rows.insert(rows.end() - 1, access.begin(), access.end());
    rows.insert(rows.end() - 1, languageCornerRow(std::move(openLanguages)));
    return rows;
}
}  // namespace

GrownUpsLayer::GrownUpsLayer(engine::World& world, PlaySettings& settings, std::uint32_t seed,
                             Gate::Clock clock)
    : world_(world),
      gate_(seed, std::move(clock)),
      // Inside the corner a grown-up has passed the gate already.
      corner_(cornerRows(world, settings, [this] { languagesAsked_ = true; })),
      // The stored value is what changes the language, everywhere at once.
      languages_([&world](std::size_t language) {
          world.store().set(engine::kLanguageKey, static_cast<int>(language));
      }) {}

void GrownUpsLayer::ask(const std::string& forWhat, std::function<void()> passed) {
    gate_.ask(world_, forWhat, std::move(passed));
}

void GrownUpsLayer::openCorner() {
    gate_.ask(world_, "corner", [this] { corner_.open(world_); });
}

void GrownUpsLayer::beforeFrame(std::vector<engine::PointerEvent>& events) {
    // The gate sits over the corner: the corner's policy link never asks again, but an advert
    // could.
    if (gate_.showing()) {
        gate_.beforeFrame(world_, events);
    } else if (languages_.showing()) {
        languages_.beforeFrame(world_, events);
    } else {
        corner_.beforeFrame(world_, events);
        // Opened once the corner has traced the tap on its row.
        if (languagesAsked_) languages_.open(world_);
        languagesAsked_ = false;
    }
}

void GrownUpsLayer::draw(engine::DrawList& list) const {
    corner_.draw(list);
    languages_.draw(list);
    gate_.draw(list);
}

std::vector<engine::PictureUse> GrownUpsLayer::pictures() {
    auto uses = Gate::pictures();
    for (auto& use : Corner::pictures()) uses.push_back(use);
    for (auto& use : LanguageCard::pictures()) uses.push_back(use);
    return uses;
}

}  // namespace game::trust
