// The controller's settings, its registration, the set-up when the scene starts and the
// blender choice.
#include "game/scenes/juice/juicemaking.h"

#include <array>
#include <optional>
#include <utility>

#include "game/ads/ads_manager.h"
#include "game/scenes/juice/juice_fruits.h"
#include "game/state/fruits.h"
#include "game/state/general_script.h"
#include "game/state/kept_controllers.h"
#include "game/state/stage_names.h"
#include "platform/anim/animator.h"
#include "platform/device/reachability.h"
#include "platform/motion/tweens.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

// Publishes the fields and operations under string names. The strings passed to slideLocalX and
// invoke, in this class's other methods too, have to match the names given here, and the compiler
// checks none of them: renaming an operation means changing every string that schedules it.
void Juicemaking::reflect(engine::Reflector& r) {
    r.field("adspanel", adspanel);
    r.field("blander1", blander1);
    r.field("blander2", blander2);
    r.field("blander3", blander3);
    r.field("platestawberry", platestawberry);
    r.field("platecherry", platecherry);
    r.field("platebanana", platebanana);
    r.field("platemango", platemango);
    r.field("plategrapes", plategrapes);
    r.field("platemulberry", platemulberry);
    r.field("sugar", sugar);
    r.field("milk", milk);
    r.field("gridsugar", gridsugar);
    r.field("gridmilk", gridmilk);
    r.field("gridice", gridice);
    r.field("Animice", Animice);
    r.field("glass1", glass1);
    r.field("glass2", glass2);
    r.field("glass3", glass3);
    r.field("glass4", glass4);
    r.field("jugblander1stawberry", jugblander1stawberry);
    r.field("jugblander1cherry", jugblander1cherry);
    r.field("jugblander1banana", jugblander1banana);
    r.field("jugblander1mango", jugblander1mango);
    r.field("jugblander1grapes", jugblander1grapes);
    r.field("jugblander1mulbery", jugblander1mulbery);
    r.field("jugblander2stawberry", jugblander2stawberry);
    r.field("jugblander2cherry", jugblander2cherry);
    r.field("jugblander2banana", jugblander2banana);
    r.field("jugblander2mango", jugblander2mango);
    r.field("jugblander2grapes", jugblander2grapes);
    r.field("jugblander2mulbery", jugblander2mulbery);
    r.field("jugblander3stawberry", jugblander3stawberry);
    r.field("jugblander3cherry", jugblander3cherry);
    r.field("jugblander3banana", jugblander3banana);
    r.field("jugblander3mango", jugblander3mango);
    r.field("jugblander3grapes", jugblander3grapes);
    r.field("jugblander3mulbery", jugblander3mulbery);
    // Starts at 0 and is raised by ArrivalNextBtn the first time the glass is full, which keeps
    // the sparkle to one showing. A non-zero value set through this field would suppress the
    // sparkle altogether.
    r.field("countArrivalbtn", countArrivalbtn);

    using engine::Visibility;
    using J = Juicemaking;
    // Steps that are private in the class are marked Private here as well, yet they still need an
    // entry, because timers and finished slides reach them by name. Start, for example, hands
    // "PlateArrival" to the plate's slide.
    r.op("HandlePlateitem", this, &J::HandlePlateitem, Visibility::Private);
    r.op("HandleShowAdsPanel", this, &J::HandleShowAdsPanel, Visibility::Private);
    r.op("HandleOFFAdsPanel", this, &J::HandleOFFAdsPanel);
    r.op("PlateArrival", this, &J::PlateArrival, Visibility::Private);
    r.op("HandleBlanderGrid", this, &J::HandleBlanderGrid, Visibility::Private);
    r.op("HandleBlander", this, &J::HandleBlander);
    r.op("BlanderGridOut", this, &J::BlanderGridOut, Visibility::Private);
    r.op("HandleItemGrid", this, &J::HandleItemGrid);
    r.op("HandleItems", this, &J::HandleItems, Visibility::Private);
    r.op("HandleSugar", this, &J::HandleSugar);
    r.op("HandleIce", this, &J::HandleIce);
    r.op("HandleIce1", this, &J::HandleIce1);
    r.op("HandleMilk", this, &J::HandleMilk);
    r.op("jugmilk", this, &J::jugmilk, Visibility::Private);
    r.op("HandMilkParticles", this, &J::HandMilkParticles, Visibility::Private);
    r.op("StartBlander", this, &J::StartBlander);
    r.op("Juice", this, &J::Juice, Visibility::Private);
    r.op("Jugitems", this, &J::Jugitems, Visibility::Private);
    r.op("Juiceshaking1", this, &J::Juiceshaking1, Visibility::Private);
    r.op("Juiceshaking2", this, &J::Juiceshaking2, Visibility::Private);
    r.op("OffBlander", this, &J::OffBlander);
    r.op("GlassArrival", this, &J::GlassArrival, Visibility::Private);
    r.op("GlassUnlock", this, &J::GlassUnlock, Visibility::Private);
    r.op("HandleGlassBtn", this, &J::HandleGlassBtn);
    r.op("GlassGridGone", this, &J::GlassGridGone, Visibility::Private);
    r.op("HandleJugBtn", this, &J::HandleJugBtn);
    r.op("Filling1", this, &J::Filling1);
    r.op("Filling2", this, &J::Filling2);
    r.op("ArrivalNextBtn", this, &J::ArrivalNextBtn);
    r.op("HandleNextBtn", this, &J::HandleNextBtn, Visibility::Private);
    r.op("NextScene", this, &J::NextScene);
}

// The cast gives null both when there is no listener and when the live listener is some other
// class, so callers need only one test.
Juicemaking* Juicemaking::live(const engine::World& world) {
    return dynamic_cast<Juicemaking*>(liveInterstitialListener(world));
}

// A controller left over from an earlier juice scene is gone with it, so the new one takes over.
void Juicemaking::Awake() {
    // While an earlier controller is still live the slot is left alone. shared_from_this needs an
    // object already owned by a shared_ptr, so this registration could not move into a
    // constructor.
    if (!live(world()))
        keptControllers(world()).interstitialListener =
            std::static_pointer_cast<Juicemaking>(shared_from_this());
}

// The choice is not stored anywhere: it is read back from which blender object is active, as
// HandleBlander left it. With only blander2 active, the loop stops at i = 1 and returns 2. The
// scene therefore has to start with all three inactive, since a lower-numbered active one would
// win. An empty reference is skipped.
int Juicemaking::chosenBlender() const {
    const engine::ObjectRef* blenders[] = {&blander1, &blander2, &blander3};
    for (int i = 0; i < 3; ++i) {
        const engine::GameObject* b = blenders[i]->tryGet();
        if (b && b->activeSelf()) return i + 1;
    }
    return 0;
}

// Takes the 1-based number that chosenBlender returns. Its 0 for "none" falls to the default and
// gives null, which is why StartBlander and OffBlander test the result before touching the motor
// sound.
engine::ObjectRef* Juicemaking::blender(int number) {
    switch (number) {
        case 1:
            return &blander1;
        case 2:
            return &blander2;
        case 3:
            return &blander3;
        default:
            return nullptr;
    }
}

engine::ObjectRef* Juicemaking::jugJuice(int blenderNumber, std::string_view fruit) {
    using Row = std::array<engine::ObjectRef*, 6>;
    // One row per blender, one column per fruit. The columns have to stay in the order of kFruits,
    // because the position found there is used as the column: blender 2 with a match at index 3
    // gives rows[1][3], jugblander2mango. A seventh fruit in kFruits would need a seventh column
    // here.
    const Row rows[] = {
        {&jugblander1stawberry, &jugblander1cherry, &jugblander1banana, &jugblander1mango,
         &jugblander1grapes, &jugblander1mulbery},
        {&jugblander2stawberry, &jugblander2cherry, &jugblander2banana, &jugblander2mango,
         &jugblander2grapes, &jugblander2mulbery},
        {&jugblander3stawberry, &jugblander3cherry, &jugblander3banana, &jugblander3mango,
         &jugblander3grapes, &jugblander3mulbery},
    };
    // Has to come before the lookup, since blenderNumber - 1 is used as an index; a 0 from
    // chosenBlender would otherwise read before the first row.
    if (blenderNumber < 1 || blenderNumber > 3) return nullptr;
    for (std::size_t f = 0; f < kFruits.size(); ++f)
        if (kFruits[f] == fruit) return rows[blenderNumber - 1][f];
    return nullptr;
}

namespace {
// The single ad manager; like any missing object, its absence ends the calling step.
AdsManager& adsManager(const engine::World& world) {
    if (!AdsManager::Instance(world)) throw engine::MissingObject("AdsManager");
    return *AdsManager::Instance(world);
}
}  // namespace

void Juicemaking::removeNamed(std::string_view name) const {
    if (engine::GameObject* o = world().tryFind(name)) remove(*o);
}

// Has no branch for a missing object, unlike removeNamed, so callers check exists first for
// pictures that may be absent.
void Juicemaking::setImage(std::string_view name, bool on) const {
    imageOf(find(name)).setEnabled(on);
}

// Starts two independent sequences. The plate's slide leads to PlateArrival, then
// HandleBlanderGrid, which opens the blender choice; the advert runs on its own timer, and neither
// waits for the other.
void Juicemaking::Start() {
    gameState(world()).level = std::optional<std::string>(scenes::kJuiceLevel);
    // Comes before the slide so that the chosen fruit is already showing when the plate begins to
    // move.
    HandlePlateitem();
    slideLocalX(*this, find("plate"), 654, 1, "PlateArrival");
    // No banner in this scene. Without an ad manager the set-up ends here; the plate is
    // already on its way, and the ads panel keeps the state the scene gave it.
    adsManager(world()).Hide_Admob_Banner();
    if (world().reachability().online()) {
        // The panel goes up at once and the advert is requested one second later. It then stays up
        // until the ad manager calls back through interstitialDone.
        adspanel.get().setActive(true);
        invoke("HandleShowAdsPanel", 1);
    } else {
        // Offline no advert is requested, so no call back would come to hide the panel; it is
        // hidden here instead.
        adspanel.get().setActive(false);
    }
}

// Only ever shows a plate and never hides one, so the scene content has to start with all six
// inactive. The keys must be spelled exactly as in selecteditem, "stawberry" included. A value
// that matches no key shows nothing.
void Juicemaking::HandlePlateitem() {
    const std::pair<std::string_view, engine::ObjectRef*> plates[] = {
        {"stawberry", &platestawberry}, {"cherry", &platecherry}, {"banana", &platebanana},
        {"mango", &platemango},         {"grapes", &plategrapes}, {"mulberry", &platemulberry},
    };
    for (const auto& [fruit, plate] : plates) {
        if (gameState(world()).selecteditem.get() == fruit) {
            plate->get().setActive(true);
            return;
        }
    }
}

// The ad manager ends this by calling HandleOFFAdsPanel, whether or not an advert was shown.
void Juicemaking::HandleShowAdsPanel() {
    adsManager(world()).Show_AdmobInterstitial();
}

void Juicemaking::HandleOFFAdsPanel() {
    adspanel.get().setActive(false);
}

// Runs when the plate's slide has ended. For this panel -674 is the place where it is used and
// -1118 the place it leaves to; the item and glass panels move between the same two positions.
void Juicemaking::PlateArrival() {
    slideLocalX(*this, find("BlanderGrid"), -674, 1, "HandleBlanderGrid");
}

// The machines' colliders are switched on only now that the panel has stopped, not while it is
// moving. The two hints are optional, but all three machines must exist.
void Juicemaking::HandleBlanderGrid() {
    if (exists("Selectblander")) setImage("Selectblander", true);
    if (exists("blandergridarrow")) setImage("blandergridarrow", true);
    for (const char* machine :
         {"gridBlendermachine1", "gridBlendermachine2", "gridBlendermachine3"})
        colliderOf(find(machine)).setEnabled(true);
}

// Finds the blender by the name of the object passed in. A name outside the list shows no blender,
// so chosenBlender stays at 0, but the panel still slides out and the cap step follows.
void Juicemaking::HandleBlander(engine::GameObject& btn) {
    removeNamed("Selectblander");
    removeNamed("blandergridarrow");
    const std::string_view machines[] = {"gridBlendermachine1", "gridBlendermachine2",
                                         "gridBlendermachine3"};
    for (int i = 0; i < 3; ++i) {
        if (btn.name() != machines[i]) continue;
        // The array counts from 0 and the blenders from 1: "gridBlendermachine2" is found at i = 1
        // and shows blander2. This activation is the only record of the choice.
        blender(i + 1)->get().setActive(true);
        // One choice only: the panel's buttons go off even before it has left.
        for (std::string_view machine : machines) buttonOf(find(machine)).setEnabled(false);
        break;
    }
    // The jug's cap is unlocked in BlanderGridOut, after the panel has left, rather than at the
    // moment of choosing.
    slideLocalX(*this, find("BlanderGrid"), -1118, 1, "BlanderGridOut");
}

// The text hint may be missing, but the arrow and the cap may not. HandMilkParticles looks the
// same arrow up again to switch its picture off, so it should be hidden, not removed, in the steps
// between.
void Juicemaking::BlanderGridOut() {
    if (exists("RemoveJugcap")) textOf(find("RemoveJugcap")).setEnabled(true);
    engine::GameObject& arrow = find("blander1caparrow");
    imageOf(arrow).setEnabled(true);
    animationOf(arrow).switchOn();
    colliderOf(find("blander1cap")).setEnabled(true);
}

}  // namespace game
