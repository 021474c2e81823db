#include "game/trust/access_rows.h"

#include "game/flow/access_settings.h"
#include "platform/device/int_store.h"

namespace game::trust {

namespace {
// A highlight that stays twice as long as the usual 1.5 s.
constexpr int kUsualTenths = 15, kSlowTenths = 30;
}  // namespace

std::vector<CornerRow> accessCornerRows(engine::IntStore& store) {
    auto switches = [&store] { return store.getOr(kSwitchKey, 0); };
    return {
        {"Switch play", [switches] { return switches() != 0; },
         [&store, switches] { store.set(kSwitchKey, switches() != 0 ? 0 : 1); }, kSwitchKey},
        // Two switches is switch play too: on turns it on, off leaves one switch.
        {"Two switches", [switches] { return switches() == 2; },
         [&store, switches] { store.set(kSwitchKey, switches() == 2 ? 1 : 2); }, "two switches"},
        {"Slower highlight",
         [&store] { return store.getOr(kSwitchSpeedKey, kUsualTenths) >= kSlowTenths; },
         [&store] {
             const bool slow = store.getOr(kSwitchSpeedKey, kUsualTenths) >= kSlowTenths;
             store.set(kSwitchSpeedKey, slow ? kUsualTenths : kSlowTenths);
         },
         kSwitchSpeedKey},
        {"Tap to drink", [&store] { return store.getOr(kTapDrinkKey, 0) != 0; },
         [&store] { store.set(kTapDrinkKey, store.getOr(kTapDrinkKey, 0) != 0 ? 0 : 1); },
         kTapDrinkKey},
    };
}

}  // namespace game::trust
