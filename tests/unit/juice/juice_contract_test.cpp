// The juice scene carries every object its code looks up, with what each must carry, in the
// state the code expects when the scene starts; and everything it names is there to load.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/clips/handle_animation.h"
#include "game/drop/handle_collision.h"
#include "game/flow/bg_sound_controller.h"
#include "game/input/drag.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_emitter.h"
#include "tests/support/button_bindings.h"
#include "tests/unit/juice/juice_fixture.h"

namespace juice_test {
namespace {

// Searches depth first below the root, testing a child before what hangs under it, and never
// returns the root itself. Blenders and glasses use the same names inside, so a part has to be
// looked for from its own blender or glass. Gives null when nothing matches.
const engine::GameObject* within(const engine::GameObject& root, const std::string& name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (const engine::GameObject* deeper = within(*child, name)) return deeper;
    }
    return nullptr;
}

// Holds only when the button's first click entry calls this operation of Juicemaking on the
// Canvas. The test for an empty list must stay ahead of the access to entry 0. passSelf has to
// agree as well: a binding that passes its own object fails unless the caller asks for it.
bool bound(const engine::GameObject& o, const char* operation, bool passesSelf = false) {
    const auto* b = o.tryGet<engine::Button>();
    // The scene's operation first; after it a button may only ring a sound of its own.
    if (!b || b->onClick.empty() || !testing_support::ringsOnlyItsOwnSound(o, *b)) return false;
    const auto& click = b->onClick[0];
    return click.component == "Juicemaking" && click.operation == operation &&
           click.passSelf == passesSelf && click.target.get().name() == "Canvas";
}

// False means either a switched-off image or no image at all, so a check that must tell these
// apart has to look for the component too.
bool imageOn(const engine::GameObject& o) {
    const auto* img = o.tryGet<engine::Image>();
    return img && img->enabled();
}
float alphaOf(const engine::GameObject& o) {
    return o.get<engine::Image>().color.a;
}
bool colliderOn(const engine::GameObject& o) {
    const auto* c = o.tryGet<engine::BoxCollider>();
    return c && c->enabled();
}
// Unlike the helpers above, this one needs the component to be there: an object without an
// Animator gives false and so fails the checks on the arrows.
bool animationOff(const engine::GameObject& o) {
    const auto* a = o.tryGet<engine::Animator>();
    return a && !a->enabled();
}

// Every test gets a fresh scene made for "stawberry", so what one test changes cannot reach
// another. named() also finds inactive objects, such as adspanel, and throws when the name is
// missing: it returns a reference, where gtest's ASSERT macros, which need a void function, cannot
// be used.
class JuiceContract : public ::testing::Test {
  protected:
    JuiceContract() : w("stawberry") {}
    const engine::GameObject& named(const std::string& name) {
        const engine::GameObject* o = w.game.any(name);
        if (!o) throw std::runtime_error("no " + name);
        return *o;
    }
    JuiceWorld w;
};

TEST_F(JuiceContract, TheControllersReferencesPointAtHiddenObjectsOfTheRightKind) {
    game::Juicemaking& c = w.controller();
    // Addresses are compared, not names, so a second object of the same name would not pass.
    EXPECT_EQ(&c.adspanel.get(), &named("adspanel"));
    for (int b = 1; b <= 3; ++b) {
        const engine::GameObject& blender = c.blender(b)->get();
        EXPECT_EQ(blender.name(), "blander" + std::to_string(b));
        EXPECT_FALSE(blender.activeSelf());
        EXPECT_NE(blender.tryGet<engine::AudioSource>(), nullptr) << "its motor";
        for (const auto& fruit : allFruits()) {
            engine::GameObject& juice = c.jugJuice(b, fruit.id)->get();
            EXPECT_FALSE(juice.activeSelf());
            // The scene's name for this one juice is spelt with a single "r" and must stay so. The
            // others follow the id: "banana" gives "jugblander1banana". The 1 is part of the
            // shared name and stays the same in blenders 2 and 3.
            const std::string expected =
                fruit.id == "mulberry" ? "jugblander1mulbery" : "jugblander1" + fruit.id;
            EXPECT_EQ(juice.name(), expected) << "the name the filling looks up";
            EXPECT_EQ(juice.parent()->name(), "jugblander1");
            // As the names are equal in all three blenders, only the grandparent's address shows
            // that the reference leads into the right one.
            EXPECT_EQ(juice.parent()->parent(), &blender) << "in this blender's pouring jug";
        }
    }
    const std::pair<engine::ObjectRef*, const char*> plates[] = {
        {&c.platestawberry, "Platestawberry"}, {&c.platecherry, "Platecherry"},
        {&c.platebanana, "Platebanana"},       {&c.platemango, "Platemango"},
        {&c.plategrapes, "Plategrapes"},       {&c.platemulberry, "Platemulberry"}};
    for (const auto& [ref, name] : plates) EXPECT_EQ(ref->get().name(), name);
    EXPECT_EQ(c.gridsugar.get().name(), "gridsugar");
    EXPECT_EQ(c.gridmilk.get().name(), "gridmilk");
    EXPECT_EQ(c.gridice.get().name(), "ice");
    // Sugar and ice each finish through an event in their own clip. There must be exactly one,
    // naming the matching Complete operation, and the ASSERT on the count guards the reads of
    // events[0] below it.
    for (engine::ObjectRef* pour : {&c.sugar, &c.Animice}) {
        const engine::GameObject& o = pour->get();
        EXPECT_FALSE(o.activeSelf());
        EXPECT_NE(o.tryGet<engine::AudioSource>(), nullptr);
        EXPECT_NE(o.tryGet<game::HandleAnimation>(), nullptr);
        const auto& clip = o.get<engine::Animator>().clips.at(0);
        ASSERT_EQ(clip.events.size(), 1u);
        EXPECT_EQ(clip.events[0].operation, pour == &c.sugar ? "CompleteSugar" : "CompleteIce");
        EXPECT_FLOAT_EQ(clip.events[0].time, clip.duration) << "at the clip's end";
    }
    EXPECT_EQ(c.sugar.get().name(), "Sugar");
    EXPECT_FALSE(c.milk.get().activeSelf());
    EXPECT_NE(c.milk.get().tryGet<engine::AudioSource>(), nullptr);
    engine::ObjectRef* glasses[] = {&c.glass1, &c.glass2, &c.glass3, &c.glass4};
    for (int g = 1; g <= 4; ++g) {
        const engine::GameObject& glass = glasses[g - 1]->get();
        EXPECT_FALSE(glass.activeSelf());
        // The back's name carries the glass's own number, as in "glass3back", while the juices
        // below are called "glass1" and the fruit in every glass, so "glass1banana" is also found
        // in glass 3.
        const engine::GameObject* back = within(glass, "glass" + std::to_string(g) + "back");
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(colliderOn(*back)) << "the jug's drop target finds it by this";
        for (const auto& fruit : allFruits()) {
            const std::string name = "glass1" + fruit.id;
            const engine::GameObject* juice = within(glass, name);
            ASSERT_NE(juice, nullptr) << name << " in glass " << g;
            // The juice has to start lower than 0.95 of its unscaled height; a scene saved with a
            // full glass would fail here.
            EXPECT_LT(juice->localScale().y, 0.95f);
        }
    }
    EXPECT_EQ(c.countArrivalbtn, 0);
}

TEST_F(JuiceContract, EveryBlenderHasItsOwnPartsUnderTheSharedNames) {
    // The cherries go from 3 to 5: no piece is called jugcherry4.
    const char* pieces[] = {"jugstawberry1", "jugstawberry2", "jugstawberry3", "jugcherry1",
                            "jugcherry2",    "jugcherry3",    "jugcherry5",    "jugcherry6",
                            "jugcherry7",    "jugbanana1",    "jugbanana2",    "jugbanana3",
                            "jugmango",      "juggrapes",     "jugmulberry1",  "jugmulberry2",
                            "jugmulberry3"};
    for (int b = 1; b <= 3; ++b) {
        SCOPED_TRACE("blender " + std::to_string(b));
        const engine::GameObject& blender = named("blander" + std::to_string(b));
        // Looks only inside the blender of this turn and throws when a part is missing, which ends
        // the test with the part's name.
        auto part = [&](const std::string& name) -> const engine::GameObject& {
            const engine::GameObject* o = within(blender, name);
            if (!o) throw std::runtime_error("blender has no " + name);
            return *o;
        };
        // The two buttons are named for the state they show, not for what a tap does: Offbtn
        // starts the blender and Onbtn stops it. At the start the blender shows as off, and
        // neither button can be tapped yet.
        EXPECT_TRUE(imageOn(part("Offbtn")));
        EXPECT_FALSE(buttonOf(part("Offbtn")).enabled());
        EXPECT_TRUE(bound(part("Offbtn"), "StartBlander"));
        EXPECT_FALSE(imageOn(part("Onbtn")));
        EXPECT_FALSE(buttonOf(part("Onbtn")).enabled());
        EXPECT_TRUE(bound(part("Onbtn"), "OffBlander"));
        EXPECT_FALSE(colliderOn(part("blander1jug")));
        // Its place in the scene file matters here: another child put in front of the sparkle
        // breaks this check.
        EXPECT_NE(part("blander1jug").children().front()->tryGet<engine::ParticleEmitter>(),
                  nullptr)
            << "its sparkle comes first among its children";
        EXPECT_FALSE(colliderOn(part("frontjug")));
        EXPECT_NE(part("frontjug").tryGet<game::HandleCollision>(), nullptr);
        // The cap is visible and has its Drag from the start, but its collider is still off.
        EXPECT_TRUE(imageOn(part("blander1cap")));
        EXPECT_FALSE(colliderOn(part("blander1cap")));
        EXPECT_NE(part("blander1cap").tryGet<game::Drag>(), nullptr);
        // This cap is hidden twice, by a disabled image and by an alpha of 0, so showing it takes
        // both a switch and a change of alpha.
        EXPECT_FALSE(imageOn(part("blander2cap")));
        EXPECT_FLOAT_EQ(alphaOf(part("blander2cap")), 0);
        EXPECT_FALSE(buttonOf(part("blander2cap")).enabled());
        EXPECT_TRUE(bound(part("blander2cap"), "HandleJugBtn"));
        EXPECT_NE(part("blander2cap").tryGet<engine::AudioSource>(), nullptr);
        const engine::GameObject& rest = part("blander1tempcap");
        // The resting cap is hidden by its alpha alone. Its image stays enabled, so raising the
        // alpha is enough to show it.
        EXPECT_TRUE(imageOn(rest));
        EXPECT_FLOAT_EQ(alphaOf(rest), 0);
        EXPECT_FALSE(colliderOn(rest));
        EXPECT_NE(rest.tryGet<game::HandleCollision>(), nullptr);
        EXPECT_EQ(rest.tryGet<game::Drag>(), nullptr) << "it becomes draggable after the milk";
        EXPECT_NE(rest.tryGet<engine::AudioSource>(), nullptr);
        EXPECT_NO_THROW(particlesOf(rest));
        // These are hidden the other way round, with the image disabled and the alpha at 1, so
        // that switching the image on shows them at once in full. An alpha of 0 left in the scene
        // would keep them unseen after the switch.
        for (const char* off :
             {"blander1juicecap", "tempjug", "tempjugcap", "jugblander1", "jugblander1front",
              "jugblandercap", "jugsugar1", "jugsugar2", "jugice1", "jugice2", "jugice3"}) {
            EXPECT_FALSE(imageOn(part(off))) << off;
            EXPECT_FLOAT_EQ(alphaOf(part(off)), 1) << off;
        }
        for (const char* ice : {"jugice1", "jugice2", "jugice3"})
            EXPECT_EQ(part(ice).parent(), &part("jugice")) << "removing the ice takes them all";
        // Fruit pieces in the jug are hidden by their switch, as the parts above are, and each
        // needs a sound source of its own.
        for (const char* piece : pieces) {
            EXPECT_FALSE(imageOn(part(piece))) << piece;
            EXPECT_FLOAT_EQ(alphaOf(part(piece)), 1) << piece;
            EXPECT_NE(part(piece).tryGet<engine::AudioSource>(), nullptr) << piece;
        }
        // Each fruit has two juice pictures, such as "jugbananajuice1" and "jugbananajuice2". They
        // are enabled with an alpha of 0, the opposite of the pieces, so they can be faded in
        // without a switch.
        for (const auto& fruit : allFruits()) {
            for (const char* n : {"1", "2"}) {
                const std::string juice = "jug" + fruit.id + "juice" + n;
                EXPECT_TRUE(imageOn(part(juice))) << juice;
                EXPECT_FLOAT_EQ(alphaOf(part(juice)), 0) << juice;
            }
        }
        EXPECT_LT(part("jugmilk").localScale().y, 1);
    }
}

TEST_F(JuiceContract, TheSharedObjectsStartAsTheCodeExpects) {
    EXPECT_TRUE(named("Blendermachine1").activeSelf()) << "the sugar clip's end needs it";
    // All three panels wait at the same x, so moving one in the scene file means changing this
    // number or giving that panel its own.
    for (const char* panel : {"BlanderGrid", "ItemGrid", "Glassgrid"})
        EXPECT_FLOAT_EQ(named(panel).localPosition().x, -1118) << panel;
    EXPECT_GT(named("plate").localPosition().x, 654) << "the plate is still on its way in";
    // One operation serves all three machines, which is why each binding must pass its own object.
    // The same holds for the four glasses below, but their buttons start disabled while these
    // start enabled.
    for (int b = 1; b <= 3; ++b) {
        const engine::GameObject& machine = named("gridBlendermachine" + std::to_string(b));
        EXPECT_TRUE(buttonOf(machine).enabled());
        EXPECT_TRUE(bound(machine, "HandleBlander", true));
        EXPECT_FALSE(colliderOn(machine));
    }
    for (int g = 1; g <= 4; ++g) {
        const engine::GameObject& glass = named("glass" + std::to_string(g));
        EXPECT_FALSE(buttonOf(glass).enabled());
        EXPECT_TRUE(bound(glass, "HandleGlassBtn", true));
        EXPECT_NE(glass.tryGet<engine::AudioSource>(), nullptr);
    }
    // What can be dragged already carries its Drag, while its collider starts switched off; the
    // fruit pieces below follow the same rule.
    for (const char* item : {"gridsugar", "ice", "gridmilk"}) {
        EXPECT_FALSE(colliderOn(named(item))) << item;
        EXPECT_NE(named(item).tryGet<game::Drag>(), nullptr) << item;
    }
    for (const auto& f : allFruits()) {
        // Only the plate of the fruit chosen in the fixture is active. Making the fixture with
        // another fruit means changing this id too.
        EXPECT_EQ(named(f.plateGroup).activeSelf(), f.id == "stawberry");
        for (const auto& piece : f.pieces) {
            EXPECT_FALSE(colliderOn(named(piece))) << piece;
            EXPECT_NE(named(piece).tryGet<game::Drag>(), nullptr) << piece;
            EXPECT_EQ(named(piece).parent(), &named(f.plateGroup)) << piece;
        }
    }
    for (const char* prompt : {"Enter_Fruit_into_jug", "Enter_Sugar_into_jug", "Enter_Ice_into_jug",
                               "Enter_milk_into_jug", "tempgridsugar", "tempice", "tempbowlice",
                               "tempbowl1", "tempgridmilk", "Select_glass"})
        EXPECT_FALSE(imageOn(named(prompt))) << prompt;
    for (const char* words :
         {"RemoveJugcap", "Blender_On", "Blender_OFF", "Open_jug_cap", "Fill_Glass_with_Shake"})
        EXPECT_FALSE(textOf(named(words)).enabled()) << words;
    // An arrow needs both halves off, its picture and its Animator. Selectblander and
    // blandergridarrow are checked apart, for their pictures only.
    for (const char* arrow :
         {"platearrow", "blander1caparrow", "blander2caparrow", "blander1tempcaparrow",
          "Offbtnarrow", "ItemGridarrow", "glassgridarrow"}) {
        EXPECT_FALSE(imageOn(named(arrow))) << arrow;
        EXPECT_TRUE(animationOff(named(arrow))) << arrow << " waits to be switched on";
    }
    EXPECT_FALSE(imageOn(named("Selectblander")));
    EXPECT_FALSE(imageOn(named("blandergridarrow")));
    for (const char* sound : {"sugarcub1", "bowlice", "milksound", "Glass"})
        EXPECT_NE(named(sound).tryGet<engine::AudioSource>(), nullptr) << sound;
    EXPECT_NO_THROW(particlesOf(named("Glass")));
    EXPECT_NE(named("milkParticle").tryGet<engine::ParticleEmitter>(), nullptr);
    for (const auto& f : allFruits())
        EXPECT_NE(named(f.id + "Particle").tryGet<engine::ParticleEmitter>(), nullptr);
    EXPECT_FALSE(buttonOf(named("next")).enabled());
    EXPECT_TRUE(bound(named("next"), "NextScene"));
    EXPECT_FALSE(named("adspanel").activeSelf());
    // The panel is inactive at the start, yet its image must already be set to block the pointer.
    EXPECT_TRUE(imageOf(named("adspanel")).blocksPointer);
    EXPECT_NE(named("bgsound").tryGet<game::BgSoundController>(), nullptr);
}

TEST_F(JuiceContract, EveryPictureAndSoundItNamesExists) {
    const std::filesystem::path content = JM_SOURCE_CONTENT_DIR;
    const std::filesystem::path assets = JM_BUILD_ASSET_DIR;
    // A file may lie under either root, the source content or the built assets; it is missing only
    // when neither has it.
    auto exists = [&](const std::string& relative) {
        return std::filesystem::exists(content / relative) ||
               std::filesystem::exists(assets / relative);
    };
    // Counts the names checked, not the different files: a picture used by two objects counts
    // twice. The lower bound at the end keeps the test from passing when the walk meets few
    // objects or none.
    int checked = 0;
    w.world().forEachObject([&](engine::GameObject& o) {
        auto check = [&](const std::string& file) {
            EXPECT_TRUE(exists(file)) << o.path() << ": " << file;
            ++checked;
        };
        // An Image may have no picture, and so may a key of an animation track; such empty names
        // are passed over and not counted.
        if (auto* img = o.tryGet<engine::Image>(); img && !img->picture.empty())
            check(img->picture);
        if (auto* snd = o.tryGet<engine::AudioSource>()) check(snd->clip);
        if (auto* p = o.tryGet<engine::ParticleEmitter>()) check(p->settings.picture);
        if (auto* a = o.tryGet<engine::Animator>())
            for (const auto& clip : a->clips)
                for (const auto& track : clip.tracks)
                    for (const auto& key : track.keys)
                        if (!key.picture.empty()) check(key.picture);
    });
    EXPECT_GT(checked, 300);
}

}  // namespace
}  // namespace juice_test
