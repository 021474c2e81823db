#include "game/trust/play_settings.h"

#include "platform/device/int_store.h"

namespace game::trust {

// Anything but a stored 0 is on: a value a grown-up never chose must not take a part of the
// game away.
bool PlaySettings::on(const std::string& key) const {
    return store_.getOr(key, 1) != 0;
}

void PlaySettings::set(const std::string& key, bool on) {
    store_.set(key, on ? 1 : 0);
    for (const auto& listener : listeners_) listener(key);
}

}  // namespace game::trust
