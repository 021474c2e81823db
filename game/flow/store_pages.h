#pragma once
// The two web pages the menu opens. Their addresses are settings of the build (JM_STORE_URL,
// JM_PRIVACY_URL), so a release can point them at the real listing without touching code. The
// policy is ours and ships with the game: by default it is that copy, named "privacy.html",
// which the browser seam finds where the game's files are.
#include <string>

namespace game {

// The game's own page in the application store, in the view that shows all reviews.
const std::string& storePageAddress();
const std::string& privacyPolicyAddress();
// The policy in the language the game shows: the shipped page's copy in that language
// ("privacy-de.html", made at build time from its catalogue), or the build's own address.
std::string shownPrivacyPolicyAddress();

}  // namespace game
