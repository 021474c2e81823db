// The blender runs: passes one second apart fade the jug's contents into juice, the juice
// shakes until the blender is switched off, and the glass panel comes in.
#include "game/scenes/juice/juice_fruits.h"
#include "game/scenes/juice/juicemaking.h"
#include "game/state/general_script.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/motion/tweens.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

namespace {
// Fading always writes white: only the alpha carries anything, and it is never clamped.
void addAlpha(engine::GameObject& o, float delta) {
    engine::Image& image = imageOf(o);
    image.setWhiteAlpha(image.color.a + delta);
}
}  // namespace

void Juicemaking::StartBlander() {
    removeNamed("Blender_On");
    if (exists("bgsound")) soundOf(find("bgsound")).stop();
    if (engine::ObjectRef* motor = blender(chosenBlender())) soundOf(motor->get()).play();
    engine::GameObject& off = find("Offbtn");
    imageOf(off).setEnabled(false);
    buttonOf(off).setEnabled(false);
    // "Onbtn" shows at once but cannot be tapped until the blending is over.
    setImage("Onbtn", true);
    setImage("Offbtnarrow", false);
    Juice();
}

void Juicemaking::Juice() {
    if (const juice::BlendRow* row = juice::blendRow(gameState(world()).selecteditem.get())) {
        if (imageOf(find(row->test)).color.a > 0) {
            for (std::string_view piece : row->pieces) addAlpha(find(piece), -0.5f);
        } else {
            for (std::string_view piece : row->pieces) removeNamed(piece);
        }
        // Only the second picture is tested; the first rises along with it.
        if (imageOf(find(row->juice2)).color.a < 1) {
            addAlpha(find(row->juice1), 0.5f);
            addAlpha(find(row->juice2), 0.5f);
        }
    }
    // The ice alone decides how many passes there are.
    if (imageOf(find("jugice3")).color.a > 0) {
        for (const char* name : {"jugice1", "jugice2", "jugice3", "jugsugar1", "jugsugar2"})
            addAlpha(find(name), -0.5f);
        invoke("Jugitems", 0.5);
        return;
    }
    if (exists("Blender_OFF")) textOf(find("Blender_OFF")).setEnabled(true);
    removeNamed("jugsugar1");
    removeNamed("jugsugar2");
    removeNamed("jugice");
    setImage("Offbtnarrow", true);
    buttonOf(find("Onbtn")).setEnabled(true);
    Juiceshaking1();
}

void Juicemaking::Jugitems() {
    invoke("Juice", 0.5);
}

void Juicemaking::shake(bool firstPicture) {
    if (const juice::BlendRow* row = juice::blendRow(gameState(world()).selecteditem.get())) {
        setImage(row->juice1, firstPicture);
        setImage(row->juice2, !firstPicture);
    }
    // The shaking goes on for as long as the blender can be switched off.
    if (buttonOf(find("Onbtn")).enabled())
        invoke(firstPicture ? "Juiceshaking2" : "Juiceshaking1", 0.5);
}

void Juicemaking::Juiceshaking1() {
    shake(true);
}
void Juicemaking::Juiceshaking2() {
    shake(false);
}

void Juicemaking::OffBlander() {
    removeNamed("Blender_OFF");
    if (exists("bgsound")) soundOf(find("bgsound")).play();
    if (engine::ObjectRef* motor = blender(chosenBlender())) soundOf(motor->get()).stop();
    removeNamed("Offbtnarrow");
    // The switch is back to off, but stays untappable: the blender runs once.
    setImage("Offbtn", true);
    engine::GameObject& on = find("Onbtn");
    imageOf(on).setEnabled(false);
    buttonOf(on).setEnabled(false);
    GlassArrival();
}

void Juicemaking::GlassArrival() {
    if (exists("Glassgrid")) slideLocalX(*this, find("Glassgrid"), -674, 1, "GlassUnlock");
}

void Juicemaking::GlassUnlock() {
    if (exists("Select_glass")) setImage("Select_glass", true);
    engine::GameObject& arrow = find("glassgridarrow");
    imageOf(arrow).setEnabled(true);
    animationOf(arrow).switchOn();
    for (const char* glass : {"glass1", "glass2", "glass3", "glass4"})
        buttonOf(find(glass)).setEnabled(true);
}

}  // namespace game
