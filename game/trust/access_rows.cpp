#include "game/trust/access_rows.h"

#include "game/state/access_settings.h"
#include "platform/device/int_store.h"
#include "platform/i18n/tr.h"

namespace game::trust {

namespace {
// A highlight that stays twice as long as the usual 1.5 s.
constexpr int kUsualTenths = 15, kSlowTenths = 30;
}  // namespace

// Every row reads the settings as the game does, so a value out of range shows as what it
// plays, and a tap stores a sound value in its place.
std::vector<CornerRow> accessCornerRows(engine::IntStore& store) {
    auto read = [&store] { return readAccessSettings(store); };
    auto slow = [read] { return read().secondsPerChoice >= kSlowTenths / 10.0; };
    CornerRow switches{engine::trNoop("Switch play"), nullptr,
                       [&store, read] {
                           const int next = (static_cast<int>(read().switchPlay) + 1) % 3;
                           store.set(kSwitchKey, next);
                       },
                       kSwitchKey};
    switches.choice = [read] { return std::string(switchPlayWords(read().switchPlay)); };
    switches.picture = "pictures/corner_icon_switch.svg";
    std::vector<CornerRow> rows{
        std::move(switches),
        {engine::trNoop("Slower highlight"), slow,
         [&store, slow] { store.set(kSwitchSpeedKey, slow() ? kUsualTenths : kSlowTenths); },
         kSwitchSpeedKey},
        {engine::trNoop("Tap to drink"), [read] { return read().tapDrinkChosen; },
         [&store, read] { store.set(kTapDrinkKey, read().tapDrinkChosen ? 0 : 1); }, kTapDrinkKey},
    };
    rows[1].picture = "pictures/corner_icon_slow.svg";
    rows[2].picture = "pictures/corner_icon_tap_drink.svg";
    return rows;
}

}  // namespace game::trust
