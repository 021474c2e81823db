// The scene contract: every object the cutting scene's code looks up is in the scene file, in
// the state the scene must start in, with the components the code reaches for, and every clip
// ends by calling the operation its object's step needs.
#include <filesystem>
#include <map>

#include "game/clips/handle_animation.h"
#include "game/drop/handle_collision.h"
#include "game/input/drag.h"
#include "game/scenes/cutting/cutting_scene.h"
#include "game/scenes/cutting/knife_collider.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_emitter.h"
#include "tests/unit/cutting/cutting_fixture.h"

namespace cutting_test {

namespace {
// No fruit chosen: the scene as its file has it.
class CuttingContract : public ::testing::Test {
  protected:
    // Built afresh for each test. The constructor stores the empty fruit name, loads the scene and
    // steps one frame, so the checks see the scene after its start has run, with no fruit's
    // objects shown by it.
    CuttingWorld s{""};
};

// A clip with no events gives an empty name, which matches no operation in the tables below;
// calling back() on an empty list would be undefined.
std::string lastEvent(const engine::AnimationClip& clip) {
    return clip.events.empty() ? "" : clip.events.back().operation;
}
}  // namespace

// Hidden objects can still be reached through the controller's references, so each reference must
// be bound in the scene file.
TEST_F(CuttingContract, TheControllerReferencesEveryGroupBowlSlotGroupPlateAndKnifeAllHidden) {
    auto& c = s.any("Canvas").get<game::CuttingScene>();
    // Keys are the scene's object names and values point at the controller's own fields. The two
    // spellings differ in places: "bowlgraphes" is held by bowlgrapes, and the group "slotscherry"
    // by platecherry. Renaming one side means changing its row here.
    const std::map<std::string, engine::ObjectRef*> refs{
        {"Stawbery", &c.stawberry},
        {"Cherry", &c.cherry},
        {"Banana", &c.banana},
        {"Mango", &c.mango},
        {"Grapes", &c.grapes},
        {"Mulberry", &c.mulberry},
        {"bowlstawberry", &c.bowlstawberry},
        {"bowlcherry", &c.bowlcherry},
        {"bowlbanana", &c.bowlbanana},
        {"bowlmango", &c.bowlmango},
        {"bowlgraphes", &c.bowlgrapes},
        {"bowlmulberry", &c.bowlmulberry},
        {"plate", &c.plate},
        {"knife", &c.knife},
        {"slotsstawberry", &c.platestawberry},
        {"slotscherry", &c.platecherry},
        {"slotsbanana", &c.platebanana},
        {"slotsmango", &c.platemango},
        {"slotsgrapes", &c.plategrapes},
        {"slotsmulberry", &c.platemulberry},
    };
    for (const auto& [name, ref] : refs) {
        // Fatal, because the next two checks go through the reference; the name check then catches
        // a field bound to the wrong object.
        ASSERT_TRUE(ref->valid()) << name;
        EXPECT_EQ(ref->get().name(), name);
        EXPECT_FALSE(ref->get().activeSelf()) << name << " waits for the scene start or later";
    }
    // Only the chosen fruit's slots are ever shown, and they ride in with the plate.
    for (const Fruit& f : allFruits()) EXPECT_EQ(s.any(f.slots).parent(), &s.any("plate"));
}

TEST_F(CuttingContract, TheObjectsLookedUpByNameCarryWhatTheCodeReachesFor) {
    EXPECT_TRUE(s.present("pickfruit"));
    ASSERT_TRUE(s.present("bowlarrow"));
    EXPECT_TRUE(s.imageOn("bowlarrow"));
    EXPECT_TRUE(s.animationOn("bowlarrow"));
    // Present with its image off: here the component is switched off, not the object. Drop_plate
    // below waits the same way, with its text off.
    ASSERT_TRUE(s.present("pick_knife_cut_fruit"));
    EXPECT_FALSE(s.imageOn("pick_knife_cut_fruit"));
    ASSERT_TRUE(s.present("Drop_plate"));
    EXPECT_FALSE(s.textOn("Drop_plate"));
    ASSERT_TRUE(s.present("tempknife"));
    EXPECT_LT(s.any("tempknife").position().x, -8.9f) << "it waits off the screen";
    EXPECT_NE(s.any("youdidit_sound").tryGet<engine::AudioSource>(), nullptr);
    ASSERT_TRUE(s.present("next"));
    EXPECT_FALSE(buttonOf(s.any("next")).enabled());
    // This limit is on the local position, while the -8.9 limits for the knife and plate are on
    // position(); the two numbers are not on one scale.
    EXPECT_LT(s.any("next").localPosition().y, -375.0f) << "it waits below the screen";
    EXPECT_NE(s.any("bgsound").tryGet<engine::AudioSource>(), nullptr);
    // The lookup is itself the check: its result is dropped, and a throw for a missing emitter
    // fails the test.
    EXPECT_NO_THROW(particlesOf(s.any("plate")));
    EXPECT_LT(s.any("plate").position().x, -8.9f) << "the plate waits off the screen";

    engine::GameObject& knife = s.any("knife");
    EXPECT_NE(knife.tryGet<engine::Image>(), nullptr);
    EXPECT_NE(knife.tryGet<game::Drag>(), nullptr);
    ASSERT_NE(knife.tryGet<game::knifeCollider>(), nullptr);
    // Compares addresses, not names: the knife's own component must refer to the very object it
    // sits on.
    EXPECT_EQ(&knife.get<game::knifeCollider>().knife.get(), &knife);
    // The knife cannot touch anything yet. The fixture's knifeReady() waits for this collider and
    // the image to come on after the bowl has landed.
    EXPECT_FALSE(colliderOf(knife).enabled());
    for (const Fruit& f : allFruits()) {
        SCOPED_TRACE(f.id);
        EXPECT_NO_THROW(particlesOf(s.any(f.group)));
        engine::GameObject& bowl = s.any(f.bowl);
        EXPECT_NE(bowl.tryGet<game::Drag>(), nullptr);
        EXPECT_TRUE(colliderOf(bowl).enabled());
        EXPECT_NE(s.any(f.landing).tryGet<engine::AudioSource>(), nullptr);
        EXPECT_NE(s.any(f.landing).tryGet<game::HandleCollision>(), nullptr)
            << "the bowl is dropped on it";
        // The landing piece is also listed in f.pieces, so together with the next line this asks
        // for a drop target that is armed while its picture is still off. For the cherry that is
        // Cherry3.
        EXPECT_TRUE(s.colliderOn(f.landing));
        for (const std::string& piece : f.pieces) EXPECT_FALSE(s.imageOn(piece)) << piece;
    }
    // The cut pieces that lose a drop target of their own when they are cut.
    for (const char* piece : {"stawbery1", "Cherry3"})
        EXPECT_NE(s.any(piece).tryGet<game::HandleCollision>(), nullptr) << piece;
}

TEST_F(CuttingContract, EveryCutPictureIsHiddenStillAndEndsWithItsOperation) {
    // One row for each cut picture in the fixture's fruit list, so a new cut needs a row here too.
    // The operation cannot be worked out from the object's name: knifestawbery3 ends with
    // CompleteKnife2, and knifemango with Mango2.
    const std::map<std::string, std::string> endings{
        {"knifestawbery1", "CompleteKnife1"},        {"knifestawbery3", "CompleteKnife2"},
        {"knifecherry7", "CompleteKnife7"},          {"knifecherry6", "CompleteKnife6"},
        {"knifecherry2", "CompleteKnifecherry2"},    {"knifecherry1", "CompleteKnifecherry1"},
        {"knifebanana4", "CompleteKnifebanana4"},    {"knifebanana1", "CompleteKnifebanana1"},
        {"knifebanana2", "CompleteKnifebanana2"},    {"knifegrapes", "CompleteKnifegrapes"},
        {"knifemulberry", "CompleteMulberyLeaf"},    {"knifemulberry1", "CompleteMulberyKnife1"},
        {"knifemulberry2", "CompleteMulberyKnife2"}, {"knifemango", "Mango2"},
    };
    for (const auto& [name, operation] : endings) {
        SCOPED_TRACE(name);
        engine::GameObject& o = s.any(name);
        EXPECT_FALSE(imageOf(o).enabled());
        EXPECT_FALSE(animationOf(o).enabled());
        EXPECT_NE(o.tryGet<game::knifeCollider>(), nullptr);
        ASSERT_FALSE(animationOf(o).clips.empty());
        const engine::AnimationClip& clip = animationOf(o).clips.front();
        // The clip must play through once; its last event, at the full duration, hands over to the
        // next step.
        EXPECT_FALSE(clip.loop);
        EXPECT_EQ(lastEvent(clip), operation);
        EXPECT_FLOAT_EQ(clip.events.back().time, clip.duration) << "called when the clip ends";
    }
    // The banana's first cut and the mango's have no falling piece in the fixture, so the knife
    // reference is checked on the cut picture itself: here in knifeCollider, for the mango in
    // HandleAnimation.
    EXPECT_TRUE(s.any("knifebanana4").get<game::knifeCollider>().knife.valid());
    // The mango's clip opens the mango before it ends.
    const auto& events = animationOf(s.any("knifemango")).clips.front().events;
    int opens = 0;
    for (const auto& e : events)
        if (e.operation == "Mango1") {
            ++opens;
            EXPECT_LT(e.time, events.back().time);
        }
    // Exactly one: a missing event and a repeated one both fail.
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(s.any("knifemango").get<game::HandleAnimation>().knife.valid());
}

TEST_F(CuttingContract, EveryFallingPieceIsStillAndEndsWithItsOperation) {
    // These are the pieces listed as falling in the fixture's cuts. Numbers may differ here as
    // well: Banana3 ends with CompleteBanana2.
    const std::map<std::string, std::string> endings{
        {"stawbery1", "CompleteStawberry1"},     {"stawbery3", "CompleteStawberry3"},
        {"Cherry7", "CompleteCherry7"},          {"Cherry6", "CompleteCherry6"},
        {"Cherry5", "CompleteCherry5"},          {"Cherry1", "CompleteCherry1"},
        {"Cherry3", "CompleteCherry3"},          {"Banana1", "CompleteBanana1"},
        {"Banana3", "CompleteBanana2"},          {"Grapesleaf", "CompleteGrapes"},
        {"mulberryleaf", "CompleteMulberyLeaf"}, {"mulberry1", "CompleteMulbery1"},
        {"mulberry2", "CompleteMulbery2"},
    };
    for (const auto& [name, operation] : endings) {
        SCOPED_TRACE(name);
        engine::GameObject& o = s.any(name);
        EXPECT_FALSE(animationOf(o).enabled());
        ASSERT_NE(o.tryGet<game::HandleAnimation>(), nullptr);
        EXPECT_TRUE(o.get<game::HandleAnimation>().knife.valid());
        // The mulberry leaf and its cut picture, knifemulberry, both end with CompleteMulberyLeaf,
        // so the component on the object decides which code answers the call.
        EXPECT_EQ(o.tryGet<game::knifeCollider>(), nullptr)
            << "a knife component here would take the leaf's clip ending";
        const engine::AnimationClip& clip = animationOf(o).clips.front();
        EXPECT_EQ(lastEvent(clip), operation);
        EXPECT_FLOAT_EQ(clip.events.back().time, clip.duration);
        // The clip starts from where the piece lies, so switching it on makes no jump.
        for (const auto& track : clip.tracks) {
            // Keys are compared with the local position, to within 0.1. Tracks for other
            // properties are not compared.
            if (track.property == "x") {
                EXPECT_NEAR(track.keys.front().value, o.localPosition().x, 0.1f);
            }
            if (track.property == "y") {
                EXPECT_NEAR(track.keys.front().value, o.localPosition().y, 0.1f);
            }
        }
    }
}

TEST_F(CuttingContract, PlateSlotsAreHiddenTargetsAndOnlyTheMangoAndGrapeSlotsStartArmed) {
    for (const Fruit& f : allFruits()) {
        for (const auto& [piece, slot] : f.plating) {
            SCOPED_TRACE(slot);
            engine::GameObject& o = s.any(slot);
            EXPECT_FALSE(imageOf(o).enabled());
            EXPECT_NE(o.tryGet<engine::AudioSource>(), nullptr);
            EXPECT_NE(o.tryGet<game::HandleCollision>(), nullptr);
            // These two are the sole slots of their fruits, whereas the others have three or six,
            // whose colliders must start off.
            const bool alwaysArmed = slot == "platemango" || slot == "plategrapes";
            EXPECT_EQ(colliderOf(o).enabled(), alwaysArmed);
            // Drag is looked up by its name; waitForPlate() in the fixture waits for it to appear
            // on the first piece.
            EXPECT_EQ(s.any(piece).findComponent("Drag"), nullptr) << "made draggable later";
        }
    }
}

TEST_F(CuttingContract, EveryPictureAndSoundItNamesExists) {
    const std::filesystem::path content = JM_SOURCE_CONTENT_DIR;
    const std::filesystem::path assets = JM_BUILD_ASSET_DIR;
    // A path may lie under either root, the source content or the build's assets.
    auto exists = [&](const std::string& relative) {
        return std::filesystem::exists(content / relative) ||
               std::filesystem::exists(assets / relative);
    };
    int pictures = 0;
    s.game.world().forEachObject([&](engine::GameObject& o) {
        // An image may have no picture, and such images are neither checked nor counted. The tests
        // that follow are separate ifs because one object can carry several of these components.
        if (auto* img = o.tryGet<engine::Image>(); img && !img->picture.empty()) {
            EXPECT_TRUE(exists(img->picture)) << o.path() << ": " << img->picture;
            ++pictures;
        }
        if (auto* snd = o.tryGet<engine::AudioSource>()) {
            // The clip must exist under the exact name written in the scene; an Ogg twin of a
            // missing WAV does not count here.
            EXPECT_TRUE(exists(snd->clip)) << o.path() << ": " << snd->clip;
        }
        if (auto* p = o.tryGet<engine::ParticleEmitter>()) {
            EXPECT_TRUE(exists(p->settings.picture)) << o.path() << ": " << p->settings.picture;
        }
        if (auto* a = o.tryGet<engine::Animator>()) {
            for (const auto& clip : a->clips)
                for (const auto& track : clip.tracks)
                    for (const auto& key : track.keys) {
                        // Keys that only move a value, as on the x and y tracks, name no picture.
                        if (!key.picture.empty()) {
                            EXPECT_TRUE(exists(key.picture)) << o.path() << ": " << key.picture;
                        }
                    }
        }
    });
    // Keeps the test from passing on a walk that found little or nothing. Only Image components
    // add to the count, not particle or clip pictures.
    EXPECT_GT(pictures, 60);
}

}  // namespace cutting_test
