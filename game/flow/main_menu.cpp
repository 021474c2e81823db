#include "game/flow/main_menu.h"

#include "game/ads/ads_manager.h"
#include "game/flow/scene_flow.h"
#include "game/flow/store_pages.h"
#include "platform/audio/audio_source.h"
#include "platform/device/browser.h"
#include "platform/device/grown_ups.h"
#include "platform/device/int_store.h"
#include "platform/i18n/catalogue.h"
#include "platform/motion/tweens.h"
#include "platform/scene/game_object.h"
#include "platform/scene/missing_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace game {

namespace {
constexpr const char* kPrivacyKey = "privacy";
constexpr float kTitleY = 78;
constexpr float kPlayX = 38;
constexpr float kSlideSeconds = 1;
constexpr double kJugStepSeconds = 0.2;

// Everything below `o` in mirror image about its centre: each place left for right, each picture
// turned over but a sign that keeps its shape; texts keep their letters, and one set to start at
// an edge starts at the other.
void mirrorBelow(engine::GameObject& o) {
    for (const auto& child : o.children()) {
        engine::Vec3 at = child->localPosition();
        at.x = -at.x;
        child->setLocalPosition(at);
        if (auto* image = child->tryGet<engine::Image>(); image && !image->keepsShape)
            image->mirrored = !image->mirrored;
        mirrorBelow(*child);
    }
}
}  // namespace

void MainMenu::reflect(engine::Reflector& r) {
    r.field("privacypolicypanel", privacypolicypanel);
    r.field("rateus", rateus);
    r.field("privacypolicy", privacypolicy);
    r.op("Play", this, &MainMenu::Play);
    r.op("RateUs", this, &MainMenu::RateUs);
    r.op("ShowPrivacyPolicyBtn", this, &MainMenu::ShowPrivacyPolicyBtn);
    r.op("HandleYes", this, &MainMenu::HandleYes);
    r.op("HandleNo", this, &MainMenu::HandleNo);
    r.op("ShowGrownUpsCorner", this, &MainMenu::ShowGrownUpsCorner);
    using engine::Visibility;
    r.op("HandleJugJuice1", this, &MainMenu::HandleJugJuice1, Visibility::Private);
    r.op("HandleJugJuice2", this, &MainMenu::HandleJugJuice2, Visibility::Private);
    r.op("HandleJugJuice3", this, &MainMenu::HandleJugJuice3, Visibility::Private);
    r.op("HandleJugJuice4", this, &MainMenu::HandleJugJuice4, Visibility::Private);
    r.op("HandlePlay", this, &MainMenu::HandlePlay, Visibility::Private);
}

void MainMenu::Update() {
    // The privacy question reads from the right in Arabic and Hebrew: its card in mirror image,
    // so that the badge on its header and the picture on each button lead from the right and
    // "yes" comes first. It follows the language shown, which a page may receive late.
    // (Asked every frame, so a menu without the question is left alone rather than failing.)
    engine::GameObject* question = privacypolicypanel.tryGet();
    if (!question || !question->activeSelf() || questionMirrored_ == engine::shownRightToLeft())
        return;
    questionMirrored_ = !questionMirrored_;
    mirrorBelow(*question);
}

void MainMenu::Start() {
    // One finger at a time, for the rest of the run.
    world().setMultiTouch(false);
    const int answered = world().store().getOr(kPrivacyKey, 0);
    world().trace({{"ev", "prefs"}, {"key", kPrivacyKey}, {"read", answered}});
    if (answered == 0) {
        // Nothing else of the menu moves until a grown-up answers.
        privacypolicypanel.get().setActive(true);
        return;
    }
    StartMenu();
    // Last, so that a run without an ad manager loses only the banner.
    if (!AdsManager::Instance(world())) throw engine::MissingObject("AdsManager.Instance");
    AdsManager::Instance(world())->Show_AdmobBanner();
}

// What the scene start does after the prompt, and what an answer does: the jug starts to
// slosh, the title drops in and the play button rolls in from the side.
void MainMenu::StartMenu() {
    HandleJugJuice1();
    slideLocalY(*this, find("title"), kTitleY, kSlideSeconds);
    slideLocalX(*this, find("play"), kPlayX, kSlideSeconds, "HandlePlay");
}

void MainMenu::SwitchJugLayers(const char* off, const char* on, const char* next) {
    imageOf(find(off)).setEnabled(false);
    imageOf(find(on)).setEnabled(true);
    invoke(next, kJugStepSeconds);
}

// Three of the four layers show at any moment and the hidden one moves on: the juice sloshes.
void MainMenu::HandleJugJuice1() {
    SwitchJugLayers("juice5", "juice4", "HandleJugJuice2");
}
void MainMenu::HandleJugJuice2() {
    SwitchJugLayers("juice2", "juice5", "HandleJugJuice3");
}
void MainMenu::HandleJugJuice3() {
    SwitchJugLayers("juice3", "juice2", "HandleJugJuice4");
}
void MainMenu::HandleJugJuice4() {
    SwitchJugLayers("juice4", "juice3", "HandleJugJuice1");
}

void MainMenu::HandlePlay() {
    buttonOf(rateus.get()).setEnabled(true);
    buttonOf(privacypolicy.get()).setEnabled(true);
    soundOf(find("play1")).play();
    buttonOf(find("play")).setEnabled(true);
}

void MainMenu::Play() {
    soundOf(find("play")).play();
    scenes::keepMusicThenLoad(*this, scenes::kSelectionScene);
}

namespace {
// A page outside the game opens only once a grown-up has passed the gate. The world outlives
// the menu, which may be gone by then.
void openForGrownUps(engine::World& world, const std::string& forWhat, const std::string& url) {
    world.grownUps().ask(forWhat, [&world, url] { world.browser().open(url); });
}
}  // namespace

void MainMenu::RateUs() {
    openForGrownUps(world(), "rate us", storePageAddress());
}

void MainMenu::ShowPrivacyPolicyBtn() {
    openForGrownUps(world(), "privacy policy", shownPrivacyPolicyAddress());
}

void MainMenu::ShowGrownUpsCorner() {
    world().grownUps().openCorner();
}

// The answer is the grown-up's either way and is kept at once; only the page waits for the gate,
// over the menu as it starts.
void MainMenu::HandleYes() {
    HandleNo();
    ShowPrivacyPolicyBtn();
}

// Answering is remembered on the device; the banner waits for the next time the menu starts.
void MainMenu::HandleNo() {
    world().store().set(kPrivacyKey, 1);
    privacypolicypanel.get().setActive(false);
    StartMenu();
}

}  // namespace game
