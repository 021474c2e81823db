// The splash scene and the main menu carry every object the code looks up, with what it needs,
// in the state the code expects when the scene starts.
#include <gtest/gtest.h>

#include <functional>

#include "game/ads/ads_manager.h"
#include "game/flow/bg_sound_controller.h"
#include "game/flow/main_menu.h"
#include "game/flow/splash.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tests/support/button_bindings.h"
#include "tests/support/game_world.h"

namespace {

using Check = std::function<bool(const engine::GameObject&)>;

// C is not deducible from any argument, so callers must name it, as in has<game::Splash>(). The
// check looks only at whether the component is present, not at its settings.
template <class C>
Check has() {
    return [](const engine::GameObject& o) { return o.tryGet<C>() != nullptr; };
}
// An object with no Button fails this check too: a missing button does not count as one that is
// off.
Check buttonOff() {
    return [](const engine::GameObject& o) {
        return o.tryGet<engine::Button>() && !o.tryGet<engine::Button>()->enabled();
    };
}
// The lambda keeps the pointer itself, not a copy of the text, so the operation passed in must
// outlive the check; the string literals used below do.
Check bound(const char* operation) {
    return [operation](const engine::GameObject& o) {
        const auto* b = o.tryGet<engine::Button>();
        // The scene's operation first; after it a button may only ring a sound of its own.
        if (!b || b->onClick.empty() || !testing_support::ringsOnlyItsOwnSound(o, *b)) return false;
        // Index 0 exists here because an empty click list has already returned false.
        const auto& click = b->onClick[0];
        return click.component == "MainMenu" && click.operation == operation &&
               click.target.get().name() == "Canvas";
    };
}
Check inactive() {
    return [](const engine::GameObject& o) { return !o.activeSelf(); };
}

// The what text ends a failure message after the scene and object names, as in: Splash:
// "loadingbar" is a picture drawn by fill.
struct Requirement {
    const char* object;
    std::vector<Check> checks;
    const char* what;
};

void checkScene(const std::string& scene, const std::vector<Requirement>& requirements) {
    testing_support::GameWorld w;
    w.load(scene);
    for (const auto& r : requirements) {
        // The lookup has to return inactive objects as well, or the PrivacyPanel row could never
        // pass its inactive() check.
        const engine::GameObject* o = w.any(r.object);
        // This must come before the checks, which dereference o. A failure returns from checkScene
        // at once, so later rows are not tested, whereas a failed check below lets the loop go on.
        ASSERT_NE(o, nullptr) << scene << " has no \"" << r.object << "\"";
        for (const auto& check : r.checks)
            EXPECT_TRUE(check(*o)) << scene << ": \"" << r.object << "\" " << r.what;
    }
}

TEST(MenuSceneContract, Splash) {
    checkScene("Splash", {
                             {"Canvas", {has<game::Splash>()}, "carries the Splash controller"},
                             {"loadingbar", {has<engine::Image>()}, "is a picture drawn by fill"},
                             {"bgsound",
                              {has<engine::AudioSource>(), has<game::BgSoundController>()},
                              "is the music"},
                             {"AdsManager", {has<game::AdsManager>()}, "is the ad manager"},
                         });
    // The world inside checkScene ended with that call, so the wiring is tested in a second one.
    testing_support::GameWorld w;
    w.load("Splash");
    // Addresses are compared, so the field must refer to this very object, not to another with the
    // same name.
    EXPECT_EQ(&w.any("Canvas")->get<game::Splash>().loadingbar.get(), w.any("loadingbar"));
    EXPECT_LT(imageOf(*w.any("loadingbar")).fill, 1) << "there is something left to fill";
}

TEST(MenuSceneContract, MainMenu) {
    using engine::AudioSource;
    using engine::Image;
    // A row passes only if all its checks do: play needs a disabled Button whose first click runs
    // Play on the Canvas, and an AudioSource as well. Rows without buttonOff(), such as
    // privacyyes, leave the button's enabled state untested.
    checkScene(
        "MainMenu",
        {
            {"Canvas", {has<game::MainMenu>()}, "carries the MainMenu controller"},
            {"PrivacyPanel", {inactive(), has<Image>()}, "is the prompt, hidden at the start"},
            {"privacyyes", {bound("HandleYes")}, "answers yes"},
            {"privacyno", {bound("HandleNo")}, "answers no"},
            {"rateus", {buttonOff(), bound("RateUs")}, "is the rate-us button, off at the start"},
            {"privacypolicy",
             {buttonOff(), bound("ShowPrivacyPolicyBtn")},
             "is the policy button, off at the start"},
            {"grownupscorner",
             {bound("ShowGrownUpsCorner")},
             "opens the grown-ups' corner, through the gate"},
            {"title", {has<Image>()}, "is the title picture"},
            {"play",
             {buttonOff(), bound("Play"), has<AudioSource>()},
             "is the play button with its sound, off"},
            {"play1", {has<AudioSource>()}, "carries the arrival jingle"},
            {"juice2", {has<Image>()}, "is a jug layer"},
            {"juice3", {has<Image>()}, "is a jug layer"},
            {"juice4", {has<Image>()}, "is a jug layer"},
            {"juice5", {has<Image>()}, "is a jug layer"},
            {"bgsound", {has<AudioSource>(), has<game::BgSoundController>()}, "is the music"},
            {"AdsManager", {has<game::AdsManager>()}, "is the ad manager"},
        });

    testing_support::GameWorld w;
    w.load("MainMenu");
    const auto& menu = w.any("Canvas")->get<game::MainMenu>();
    // Two fields with similar names are told apart here: privacypolicypanel is the prompt,
    // privacypolicy the button.
    EXPECT_EQ(&menu.privacypolicypanel.get(), w.any("PrivacyPanel"));
    EXPECT_EQ(&menu.rateus.get(), w.any("rateus"));
    EXPECT_EQ(&menu.privacypolicy.get(), w.any("privacypolicy"));
    // The slides must have somewhere to go: both start off their resting places.
    EXPECT_NE(w.any("title")->localPosition().y, 78);
    EXPECT_NE(w.any("play")->localPosition().x, 38);
    const auto& music = soundOf(*w.any("bgsound"));
    // Both are settings of the source as loaded; whether it is sounding is not tested here.
    EXPECT_TRUE(music.loop && music.playOnAwake);
}

}  // namespace
