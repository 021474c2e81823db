#include "game/flow/store_pages.h"

#include <string_view>

#include "platform/i18n/catalogue.h"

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
// Empty: the policy that ships with the game (the installed copy on a desktop, the site's own
// page in a browser), which is always there and always the one for this build.
static_assert(
    std::string_view(JM_PRIVACY_URL).empty() || isHttps(JM_PRIVACY_URL),
    "JM_PRIVACY_URL must be an https:// address, or empty for the page shipped with the game");
constexpr const char* kShippedPolicy = "privacy.html";
}  // namespace

const std::string& storePageAddress() {
    static const std::string url = JM_STORE_URL;
    return url;
}

const std::string& privacyPolicyAddress() {
    static const std::string url =
        std::string_view(JM_PRIVACY_URL).empty() ? kShippedPolicy : JM_PRIVACY_URL;
    return url;
}

std::string shownPrivacyPolicyAddress() {
    const std::string& code = engine::shownCatalogue().code();
    if (!std::string_view(JM_PRIVACY_URL).empty() || code == "en") return privacyPolicyAddress();
    return "privacy-" + code + ".html";
}

}  // namespace game
