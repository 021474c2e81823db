/*
 * Runs the topping scene as a chain of slides, where a slide names the operation that runs when it
 * ends: kind panel, biscuit or cream grid, straw panel, drinking, replay button. Buttons are
 * switched on only by the operation at the end of their slide, and off again once a choice is
 * made. The game-state record links the steps: the glass and fruit are read from it, and the
 * chosen topping is stored there for the sips to fade. HandleDrink on the glass calls Drinking1
 * once a frame until the juice is gone.
 */
#include "game/scenes/topping/topping.h"

#include <array>

#include "game/ads/ads_manager.h"
#include "game/scenes/topping/handle_drink.h"
#include "game/state/general_script.h"
#include "game/state/stage_names.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_emitter.h"
#include "platform/motion/tweens.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

namespace {
constexpr std::array<const char*, 4> kGlasses{"glass1", "glass2", "glass3", "glass4"};

std::string numbered(const char* prefix, int n) {
    return prefix + std::to_string(n);
}
}  // namespace

// Returns null for a fruit that is not in the table, and both callers then do nothing. The names
// start with "glass1" whichever glass was chosen, as the glass plays no part in this lookup.
const char* juicePictureFor(const std::string& fruit) {
    static constexpr std::array<std::pair<const char*, const char*>, 6> kJuices{{
        {"stawberry", "glass1stawberry"},
        {"cherry", "glass1cherry"},
        {"banana", "glass1banana"},
        {"mango", "glass1mango"},
        {"grapes", "glass1grapes"},
        {"mulberry", "glass1mulberry"},
    }};
    for (const auto& [id, picture] : kJuices)
        if (fruit == id) return picture;
    return nullptr;
}

void Topping::reflect(engine::Reflector& r) {
    r.field("select_topping", select_topping);
    r.field("biscuitgrid", biscuitgrid);
    r.field("creamgrid", creamgrid);
    r.field("strawgrid", strawgrid);
    r.field("glass1", glass1);
    r.field("glass2", glass2);
    r.field("glass3", glass3);
    r.field("glass4", glass4);
    using V = engine::Visibility;
    // The slides refer to these operations by name, so renaming one means changing the string in
    // the slide that ends in it.
    r.op("SelectedGlass", this, &Topping::SelectedGlass, V::Private);
    r.op("SelectedFruit", this, &Topping::SelectedFruit, V::Private);
    r.op("SelectToppingitem", this, &Topping::SelectToppingitem);
    r.op("SelectBiscuitCream", this, &Topping::SelectBiscuitCream);
    r.op("BiscuitGridArrival", this, &Topping::BiscuitGridArrival, V::Private);
    r.op("HandleBiscuitgriditem", this, &Topping::HandleBiscuitgriditem, V::Private);
    r.op("SelectBiscuit", this, &Topping::SelectBiscuit);
    r.op("CreamGridArrival", this, &Topping::CreamGridArrival, V::Private);
    r.op("HandleCreamgriditem", this, &Topping::HandleCreamgriditem, V::Private);
    r.op("SelectCream", this, &Topping::SelectCream);
    r.op("StrawArrival", this, &Topping::StrawArrival, V::Private);
    r.op("StrawUnlock", this, &Topping::StrawUnlock, V::Private);
    r.op("SelectStraw", this, &Topping::SelectStraw);
    r.op("Strawlock", this, &Topping::Strawlock, V::Private);
    r.op("UnlockForDrink", this, &Topping::UnlockForDrink, V::Private);
    r.op("Drinking1", this, &Topping::Drinking1);
    r.op("ShowReply", this, &Topping::ShowReply, V::Private);
    r.op("lockForDrink", this, &Topping::lockForDrink, V::Private);
    r.op("ArrivalReplyBtn", this, &Topping::ArrivalReplyBtn);
    r.op("HandleReplyBtn", this, &Topping::HandleReplyBtn, V::Private);
    r.op("Replay", this, &Topping::Replay);
}

// Pairs kGlasses with the fields by position, so both must keep the same order: "glass3" is found
// at index 2 and gives &glass3. An unknown name gives null, and the callers then leave the glasses
// alone.
engine::ObjectRef* Topping::glassNamed(const std::string& glass) {
    engine::ObjectRef* fields[] = {&glass1, &glass2, &glass3, &glass4};
    for (std::size_t i = 0; i < kGlasses.size(); ++i)
        if (glass == kGlasses[i]) return fields[i];
    return nullptr;
}

// Touches the five numbered buttons only: "Biscuit" reaches Biscuit1 to Biscuit5, not the kind
// button that is called plain "Biscuit".
void Topping::setButtons(const char* prefix, bool on) {
    for (int i = 1; i <= 5; ++i) buttonOf(find(numbered(prefix, i))).setEnabled(on);
}

// --- set-up and the topping choice ------------------------------------------------------

void Topping::Start() {
    // HandleDrink compares the level with this text before it touches the prompt, the arrow or the
    // sip sound.
    gameState(world()).level = "topping";
    SelectedGlass();
    slideLocalX(*this, select_topping.get(), kPanelIn, 1, "SelectToppingitem");
    // The banner goes last: without an ad manager only this request fails, not the scene.
    if (!AdsManager::Instance(world())) throw engine::MissingObject("the ad manager");
    AdsManager::Instance(world())->Show_AdmobBanner();
}

// The juice is switched on only from here, so a glass name that is not known shows no juice
// either.
void Topping::SelectedGlass() {
    if (engine::ObjectRef* glass = glassNamed(gameState(world()).glass)) {
        glass->get().setActive(true);
        SelectedFruit();
    }
}

void Topping::SelectedFruit() {
    if (const char* juice = juicePictureFor(gameState(world()).selecteditem))
        imageOf(find(juice)).setEnabled(true);
}

void Topping::SelectToppingitem() {
    if (exists("Select_topping")) imageOf(find("Select_topping")).setEnabled(true);
    buttonOf(find("Biscuit")).setEnabled(true);
    buttonOf(find("Icecream")).setEnabled(true);
}

// The button's name decides which grid follows. Both kind buttons go off in the same call, so a
// second tap cannot bring in the other grid as well.
void Topping::SelectBiscuitCream(engine::GameObject& btn) {
    if (exists("Select_topping")) remove(find("Select_topping"));
    if (btn.name() == "Biscuit") {
        soundOf(find("Biscuit")).play();
        slideLocalX(*this, select_topping.get(), kKindPanelOut, 1, "BiscuitGridArrival");
    } else if (btn.name() == "Icecream") {
        soundOf(find("Icecream")).play();
        slideLocalX(*this, select_topping.get(), kKindPanelOut, 1, "CreamGridArrival");
    }
    buttonOf(find("Biscuit")).setEnabled(false);
    buttonOf(find("Icecream")).setEnabled(false);
}

// The grid jumps into place (a 0 s slide); only the straw panel glides in.
void Topping::BiscuitGridArrival() {
    slideLocalX(*this, biscuitgrid.get(), kPanelIn, 0, "HandleBiscuitgriditem");
}
void Topping::CreamGridArrival() {
    slideLocalX(*this, creamgrid.get(), kPanelIn, 0, "HandleCreamgriditem");
}

void Topping::unlockGridButtons(const char* buttonPrefix, const char* prompt) {
    if (exists(prompt)) textOf(find(prompt)).setEnabled(true);
    setButtons(buttonPrefix, true);
}

void Topping::HandleBiscuitgriditem() {
    unlockGridButtons("Biscuit", "Select_biscuit");
}
void Topping::HandleCreamgriditem() {
    unlockGridButtons("Cream", "Select_cream");
}

// Shared by both grids. Button and picture differ only in the capital letter: a tap on "Biscuit3"
// matches at i = 3, shows "biscuit3" and stores that name. Either way the next step is the straw
// panel, once the grid has slid out.
void Topping::chooseFromGrid(engine::GameObject& btn, const char* buttonPrefix,
                             const char* picturePrefix, const char* prompt,
                             engine::ObjectRef& grid) {
    if (exists(prompt)) remove(find(prompt));
    for (int i = 1; i <= 5; ++i) {
        if (btn.name() != numbered(buttonPrefix, i)) continue;
        soundOf(find(btn.name())).play();
        const std::string picture = numbered(picturePrefix, i);
        imageOf(find(picture)).setEnabled(true);
        // Each sip looks the topping up by this name to fade it along with the juice.
        gameState(world()).toppingitem = picture;
        break;
    }
    particlesOf(find("Glass")).play();
    setButtons(buttonPrefix, false);
    slideLocalX(*this, grid.get(), kGridOut, 1, "StrawArrival");
}

void Topping::SelectBiscuit(engine::GameObject& btn) {
    chooseFromGrid(btn, "Biscuit", "biscuit", "Select_biscuit", biscuitgrid);
}
void Topping::SelectCream(engine::GameObject& btn) {
    chooseFromGrid(btn, "Cream", "cream", "Select_cream", creamgrid);
}

void Topping::StrawArrival() {
    slideLocalX(*this, strawgrid.get(), kPanelIn, 1, "StrawUnlock");
}

void Topping::StrawUnlock() {
    if (exists("Select_straw")) textOf(find("Select_straw")).setEnabled(true);
    setButtons("Straw", true);
}

// --- straw, drinking and replay ----------------------------------------------------------

void Topping::SelectStraw(engine::GameObject& btn) {
    if (exists("Select_straw")) remove(find("Select_straw"));
    // Unlike the topping, the straw is not stored in the record, and the sips do not fade it.
    for (int i = 1; i <= 5; ++i) {
        if (btn.name() != numbered("Straw", i)) continue;
        soundOf(find(btn.name())).play();
        imageOf(find(numbered("straw", i))).setEnabled(true);
        break;
    }
    particlesOf(find("Glass")).play();
    Strawlock();
    // The glass is pressable already while the panel leaves; nothing waits for this slide.
    slideLocalX(*this, strawgrid.get(), kGridOut, 1);
}

// Closes the straw buttons and in the same step opens the drinking: arrow, prompt, then the glass
// itself.
void Topping::Strawlock() {
    setButtons("Straw", false);
    engine::GameObject& arrow = find("GlassArrow");
    imageOf(arrow).setEnabled(true);
    animationOf(arrow).switchOn();
    if (exists("Start_drink")) imageOf(find("Start_drink")).setEnabled(true);
    UnlockForDrink();
}

// Switches on both halves of drinking, the component that takes the sips and the collider of the
// glass; lockForDrink switches the same two off.
void Topping::UnlockForDrink() {
    if (engine::ObjectRef* glass = glassNamed(gameState(world()).glass)) {
        glass->get().get<HandleDrink>().setEnabled(true);
        colliderOf(glass->get()).setEnabled(true);
    }
}

// One sip. The whole drinking state is the juice picture's alpha: from 1 it takes 101 sips
// to reach zero (a float remainder survives the 100th) and the 102nd finishes the drink.
void Topping::Drinking1() {
    // Set again on every sip; ShowReply sets the volume that follows the drink.
    if (exists("bgsound")) soundOf(find("bgsound")).setVolume(kMusicWhileDrinking);
    const char* juiceName = juicePictureFor(gameState(world()).selecteditem);
    if (!juiceName) return;
    engine::Image& juice = imageOf(find(juiceName));
    const float alpha = juice.color.a;
    // The alpha is tested before it is lowered, so the call that finds it used up takes nothing
    // more and only finishes the drink.
    if (alpha > 0) {
        juice.setWhiteAlpha(alpha - kSipAlpha);
        engine::Image& topping = imageOf(find(gameState(world()).toppingitem.get()));
        // The topping fades from its own alpha by the same amount per sip, but only the juice
        // decides when the drink is over.
        topping.setWhiteAlpha(topping.color.a - kSipAlpha);
    } else {
        // With the alpha back at 1 another call would start a new drink, so ShowReply has to lock
        // the glass within this same call.
        juice.setWhiteAlpha(1);
        juice.setEnabled(false);
        ShowReply();
    }
}

void Topping::ShowReply() {
    // HandleDrink checks right after its sip whether it is still enabled, and drops the sips it
    // had left when this has switched it off.
    lockForDrink();
    if (exists("Start_drink")) remove(find("Start_drink"));
    // The guide takes the missing arrow as the sign that the glass is empty and stops holding it.
    if (exists("GlassArrow")) remove(find("GlassArrow"));
    // The sip sound and the finishing sound share the source on "Glass", so this stop must come
    // before ArrivalReplyBtn plays it again.
    soundOf(find("Glass")).stop();
    if (exists("bgsound")) soundOf(find("bgsound")).setVolume(kMusicAfterDrink);
    ArrivalReplyBtn();
}

// Does nothing to the glasses when the stored name is unknown, but the sound below still plays if
// its object exists.
void Topping::lockForDrink() {
    if (engine::ObjectRef* glass = glassNamed(gameState(world()).glass)) {
        glass->get().get<HandleDrink>().setEnabled(false);
        colliderOf(glass->get()).setEnabled(false);
    }
    if (exists("loveSound")) soundOf(find("loveSound")).play();
}

void Topping::ArrivalReplyBtn() {
    engine::GameObject& glass = find("Glass");
    soundOf(glass).play();
    particlesOf(glass).play();
    slideLocalY(*this, find("Replay"), kReplayUp, 1, "HandleReplyBtn");
}

// The button stays off while it slides up, so a tap cannot catch it half-way.
void Topping::HandleReplyBtn() {
    // From here on HandleDrink takes no more sips, since it returns early while this button is on.
    buttonOf(find("Replay")).setEnabled(true);
}

void Topping::Replay() {
    // The selection scene counts on from the stored value: a strawberry count left at 3 would go
    // to 4 with the next piece and miss the 3 that brings in the next button.
    gameState(world()).otheritemcount = 0;
    gameState(world()).stawberrycount = 0;
    soundOf(find("Replay")).play();
    loadScene(scenes::kMainMenu);
}

}  // namespace game
