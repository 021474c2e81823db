// The juice scene's drops: the cap off and back on, the fruit pieces, sugar, ice and milk
// into the jug, and the jug onto the chosen glass.
#include <string_view>

#include "game/drop/handle_collision.h"
#include "game/scenes/juice/juice_fruits.h"
#include "game/scenes/juice/juicemaking.h"
#include "game/scenes/juice/rules.h"
#include "game/state/general_script.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_emitter.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

namespace {

// One fruit piece entering the jug: the picture that shows it there, and the piece that may
// be dragged next (empty for the fruit's last piece).
struct PieceRow {
    std::string_view piece, jugPicture, next;
};

constexpr PieceRow kPieces[] = {
    {"platestawberry1", "jugstawberry1", "platestawberry2"},
    {"platestawberry2", "jugstawberry2", "platestawberry3"},
    {"platestawberry3", "jugstawberry3", ""},
    {"platecherry7", "jugcherry7", "platecherry6"},
    {"platecherry6", "jugcherry6", "platecherry5"},
    {"platecherry5", "jugcherry5", "platecherry1"},
    {"platecherry1", "jugcherry1", "platecherry2"},
    {"platecherry2", "jugcherry2", "platecherry3"},
    {"platecherry3", "jugcherry3", ""},
    // The banana goes in the reverse order of its cutting-scene names.
    {"platebanana3", "jugbanana3", "platebanana2"},
    {"platebanana2", "jugbanana2", "platebanana1"},
    {"platebanana1", "jugbanana1", ""},
    {"platemango", "jugmango", ""},
    {"plategrapes", "juggrapes", ""},
    {"platemulberry1", "jugmulberry1", "platemulberry2"},
    {"platemulberry2", "jugmulberry2", "platemulberry3"},
    {"platemulberry3", "jugmulberry3", ""},
};

// The plate group of each fruit and the piece that goes into the jug first.
constexpr std::pair<std::string_view, std::string_view> kFirstPieces[] = {
    {"Platestawberry", "platestawberry1"}, {"Platecherry", "platecherry7"},
    {"Platebanana", "platebanana3"},       {"Platemango", "platemango"},
    {"Plategrapes", "plategrapes"},        {"Platemulberry", "platemulberry1"},
};

class JuiceDrop {
  public:
    JuiceDrop(HandleCollision& target, engine::GameObject& item) : t_(target), item_(item) {}

    void capTakenOff();
    void capPutBack();
    void piece(const PieceRow& row);
    void ingredient(std::string_view prompt, bool lastOne);
    void glass();

  private:
    engine::GameObject& find(std::string_view name) const { return t_.find(name); }
    bool exists(std::string_view name) const { return t_.exists(name); }
    void removeNamed(std::string_view name) const {
        if (engine::GameObject* o = t_.world().tryFind(name)) t_.remove(*o);
    }
    void image(std::string_view name, bool on) const { imageOf(find(name)).setEnabled(on); }
    void arrowOn(std::string_view name) const {
        engine::GameObject& arrow = find(name);
        imageOf(arrow).setEnabled(true);
        animationOf(arrow).switchOn();
    }
    Juicemaking& controller() const { return find("Canvas").get<Juicemaking>(); }

    HandleCollision& t_;
    engine::GameObject& item_;
};

void JuiceDrop::capTakenOff() {
    removeNamed("RemoveJugcap");
    engine::GameObject& restingPlace = find("blander1tempcap");
    particlesOf(restingPlace).play();
    soundOf(restingPlace).play();
    colliderOf(restingPlace).setEnabled(false);
    // Dragged back onto the jug later, the laid-down cap is only an entering item.
    t_.removeComponent(restingPlace.get<HandleCollision>());
    // Its collider goes off here, so the cap's own release leaves the resting place shown.
    engine::GameObject& cap = find("blander1cap");
    imageOf(cap).setEnabled(false);
    colliderOf(cap).setEnabled(false);
    arrowOn("platearrow");
    animationOf(find("blander1caparrow")).switchOn();
    imageOf(restingPlace).setWhiteAlpha(1);
    for (const auto& [group, first] : kFirstPieces) {
        if (!exists(group)) continue;
        colliderOf(find(first)).setEnabled(true);
        break;
    }
    if (exists("Enter_Fruit_into_jug")) image("Enter_Fruit_into_jug", true);
    colliderOf(find("frontjug")).setEnabled(true);
}

void JuiceDrop::capPutBack() {
    particlesOf(find("blander1jug")).play();
    engine::GameObject& cap = find("blander2cap");
    soundOf(cap).play();
    removeNamed("blander1tempcap");
    removeNamed("blander1cap");
    imageOf(cap).setWhiteAlpha(1);
    colliderOf(find("frontjug")).setEnabled(false);
    arrowOn("Offbtnarrow");
    buttonOf(find("Offbtn")).setEnabled(true);
    if (exists("Blender_On")) textOf(find("Blender_On")).setEnabled(true);
}

void JuiceDrop::piece(const PieceRow& row) {
    particlesOf(find("blander1jug")).play();
    t_.remove(item_);
    if (row.next.empty()) {
        removeNamed("platearrow");
        engine::GameObject& inJug = find(row.jugPicture);
        soundOf(inJug).play();
        // The banana's last piece leaves the jug-top arrow as its first piece left it.
        if (row.piece != "platebanana1") image("blander1caparrow", false);
        imageOf(inJug).setEnabled(true);
        removeNamed("Enter_Fruit_into_jug");
        controller().HandleItemGrid();
        return;
    }
    engine::GameObject& inJug = find(row.jugPicture);
    soundOf(inJug).play();
    imageOf(inJug).setEnabled(true);
    colliderOf(find(row.next)).setEnabled(true);
    if (row.piece == "platebanana3") {
        // From here on the banana's jug-top arrow is drawn fully transparent, until the milk.
        engine::GameObject& arrow = find("blander1caparrow");
        imageOf(arrow).setEnabled(false);
        imageOf(arrow).setWhiteAlpha(0);
    }
    image("blander1caparrow", false);
    image("platearrow", true);
    if (exists("Enter_Fruit_into_jug")) image("Enter_Fruit_into_jug", true);
}

void JuiceDrop::ingredient(std::string_view prompt, bool lastOne) {
    removeNamed(prompt);
    if (lastOne) removeNamed("ItemGridarrow");
}

void JuiceDrop::glass() {
    t_.remove(find("blander1jug"));
    removeNamed("Fill_Glass_with_Shake");
}

// Shows the juice of the chosen fruit made in the chosen blender, and starts the filling.
void juiceStartsFilling(HandleCollision& target) {
    const std::string& fruit = gameState(target.world()).selecteditem.get();
    if (!juice::pourRow(fruit)) return;
    Juicemaking& controller = target.find("Canvas").get<Juicemaking>();
    const int blender = controller.chosenBlender();
    if (engine::ObjectRef* juiceInJug = controller.jugJuice(blender, fruit)) {
        juiceInJug->get().setActive(true);
        if (fruit == "stawberry" && blender == 2) target.log("Blander--2...!!!");
    }
    controller.Filling1();
}

// The pouring jug takes the place of the jug that was dropped on the glass.
void pouringJugTakesOver(HandleCollision& target) {
    imageOf(target.find("jugblander1")).setEnabled(true);
    imageOf(target.find("jugblander1front")).setEnabled(true);
    imageOf(target.find("jugblandercap")).setEnabled(true);
    juiceStartsFilling(target);
}

}  // namespace

void juiceDrop(HandleCollision& target, engine::GameObject& item) {
    JuiceDrop drop(target, item);
    const std::string_view name = item.name();
    if (name == "blander1cap") return drop.capTakenOff();
    if (name == "blander1tempcap") return drop.capPutBack();
    for (const PieceRow& row : kPieces)
        if (name == row.piece) return drop.piece(row);
    if (name == "gridsugar") {
        drop.ingredient("Enter_Sugar_into_jug", false);
        return target.find("Canvas").get<Juicemaking>().HandleSugar();
    }
    if (name == "ice") {
        drop.ingredient("Enter_Ice_into_jug", false);
        return target.find("Canvas").get<Juicemaking>().HandleIce();
    }
    if (name == "gridmilk") {
        drop.ingredient("Enter_milk_into_jug", true);
        return target.find("Canvas").get<Juicemaking>().HandleMilk();
    }
    if (name == "glass1back" || name == "glass2back" || name == "glass3back" ||
        name == "glass4back") {
        drop.glass();
        pouringJugTakesOver(target);
    }
}

// The glass rule's two steps, which the jug's clips also call by name.
void juiceDropTargetOperations(HandleCollision& target, engine::Reflector& r) {
    r.operation({"CheckJugblander1", engine::Visibility::Private, false,
                 [&target](engine::GameObject*) { pouringJugTakesOver(target); }});
    r.operation({"CheckParticles", engine::Visibility::Private, false,
                 [&target](engine::GameObject*) { juiceStartsFilling(target); }});
}

}  // namespace game
