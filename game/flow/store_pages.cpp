#include "game/flow/store_pages.h"

#include <string_view>

#ifndef JM_STORE_URL
#error "JM_STORE_URL: the build must say where the game's store page is"
#endif
#ifndef JM_PRIVACY_URL
#error "JM_PRIVACY_URL: the build must say where the privacy policy is"
#endif

namespace game {

namespace {
// A page opened from a children's game goes over an encrypted connection or not at all.
constexpr bool isHttps(std::string_view url) {
    return url.starts_with("https://") && url.size() > 8;
}
static_assert(isHttps(JM_STORE_URL), "JM_STORE_URL must be an https:// address");
static_assert(isHttps(JM_PRIVACY_URL), "JM_PRIVACY_URL must be an https:// address");
}  // namespace

const std::string& storePageAddress() {
    static const std::string url = JM_STORE_URL;
    return url;
}

const std::string& privacyPolicyAddress() {
    static const std::string url = JM_PRIVACY_URL;
    return url;
}

}  // namespace game
