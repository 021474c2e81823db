#include <string_view>

#include "game/drop/handle_collision.h"
#include "game/input/drag.h"
#include "game/scenes/cutting/cutting_scene.h"
#include "game/scenes/cutting/plate_pieces.h"
#include "game/scenes/cutting/rules.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_emitter.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

namespace {
using engine::Component;

void imageOn(Component& c, std::string_view name) {
    imageOf(c.find(name)).setEnabled(true);
}
void colliderOn(Component& c, std::string_view name, bool on) {
    colliderOf(c.find(name)).setEnabled(on);
}
CuttingScene& controller(Component& c) {
    return c.find("Canvas").get<CuttingScene>();
}

// The bowl has reached the cutting place: the fruit lies on the board ready to be cut. Each
// fruit readies its own pieces; the piece the bowl landed on stops being a drop target.
struct BowlRule {
    std::string_view bowl;
    std::string_view group;
    std::string_view landing;  // sounds and shows first
    void (*ready)(Component&);
};

constexpr BowlRule kBowlRules[] = {
    {"bowlstawberry", "Stawbery", "stawbery3",
     [](Component& c) {
         c.find("stawbery3").get<HandleCollision>().setEnabled(false);
         colliderOn(c, "stawbery3", false);
         imageOn(c, "stawbery2");
         colliderOn(c, "stawbery2", false);
         imageOn(c, "stawbery1");
     }},
    {"bowlcherry", "Cherry", "Cherry3",
     [](Component& c) {
         colliderOn(c, "Cherry3", false);
         c.find("Cherry3").get<HandleCollision>().setEnabled(false);
         for (const char* piece :
              {"Cherry2", "Cherry1", "Cherry4", "Cherry5", "Cherry6", "Cherry7"})
             imageOn(c, piece);
         colliderOn(c, "Cherry7", true);
         imageOn(c, "Cherry8");
     }},
    // The whole banana keeps its collider: it is the knife's first piece.
    {"bowlbanana", "Banana", "Banana4",
     [](Component& c) { c.find("Banana4").get<HandleCollision>().setEnabled(false); }},
    {"bowlmango", "Mango", "kmango1", [](Component& c) { imageOn(c, "kmango11"); }},
    {"bowlgraphes", "Grapes", "Grape",
     [](Component& c) {
         engine::GameObject& grape = c.find("Grape");
         colliderOf(grape).setEnabled(false);
         c.removeComponent(grape.get<HandleCollision>());
         imageOn(c, "Grapesleaf");
     }},
    {"bowlmulberry", "Mulberry", "mulberry3",
     [](Component& c) {
         colliderOn(c, "mulberry3", false);
         imageOn(c, "mulberry2");
         imageOn(c, "mulberry1");
         imageOn(c, "mulberryleaf");
     }},
};

void bowlArrives(Component& c, engine::GameObject& bowl, const BowlRule& rule) {
    c.remove(bowl);
    if (c.exists("bowlarrow")) c.remove(c.find("bowlarrow"));
    particlesOf(c.find(rule.group)).play();
    engine::GameObject& landing = c.find(rule.landing);
    soundOf(landing).play();
    imageOf(landing).setEnabled(true);
    rule.ready(c);
    controller(c).KnifeArrival();
}

// A cut piece has reached its slot on the plate. The pieces go one at a time, in this order;
// each one makes the next draggable.
void pieceArrives(Component& c, engine::GameObject& piece, const cutting::PlatePiece& rule) {
    particlesOf(c.find("plate")).play();
    engine::GameObject& slot = c.find(rule.slot);
    soundOf(slot).play();
    imageOf(slot).setEnabled(true);
    if (rule.closesWhenFilled) colliderOf(slot).setEnabled(false);
    c.remove(piece);
    const std::string_view next = cutting::nextOnThePlate(rule);
    if (next.empty()) {
        if (c.exists("Drop_plate")) c.remove(c.find("Drop_plate"));
        controller(c).ArrivalNextBtn();
        return;
    }
    if (c.exists(next)) {
        engine::GameObject& nextPiece = c.find(next);
        colliderOf(nextPiece).setEnabled(true);
        nextPiece.add<Drag>();
    }
    // Holding a strawberry piece hides the instruction; it comes back for the next one.
    if (rule.piece.starts_with("stawbery") && c.exists("Drop_plate"))
        textOf(c.find("Drop_plate")).setEnabled(true);
}
}  // namespace

void cuttingDrop(HandleCollision& target, engine::GameObject& item) {
    const std::string& name = item.name();
    for (const BowlRule& rule : kBowlRules)
        if (rule.bowl == name) return bowlArrives(target, item, rule);
    if (const cutting::PlatePiece* rule = cutting::platePiece(name))
        return pieceArrives(target, item, *rule);
}

}  // namespace game
