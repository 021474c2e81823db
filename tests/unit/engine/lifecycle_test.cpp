// Handlers, removal, delayed calls, slides and scene loads: the engine behaviours the game's
// stages are built on.
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/motion/tweens.h"
#include "platform/scene/delayed_calls.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/unit/engine/engine_fixture.h"

namespace engine_test {

using engine::GameObject;

// What a component is, as the passes ask it: the same answer as a cast each time it is asked,
// for interfaces that sit at another address within the object, and past the ones remembered.
TEST_F(EngineTest, AComponentIsWhatACastSaysEveryTimeItIsAsked) {
    scene("S", R"({"objects": [{"name": "a", "image": {},
                                "components": [{"type": "Probe", "label": "a"}]}]})");
    ASSERT_EQ(load("S"), "");
    Probe& p = probe("a");
    // Asking through the base type means the answer has to come from the object itself, not from
    // what the compiler knows about p.
    engine::Component& asked = p;
    engine::Image& image = imageOf(world_.find("a"));
    // The later rounds repeat the same nine questions about the probe after other types were asked
    // in between, so a remembered answer must agree with a freshly worked out one.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(asked.as<engine::PointerHandler>(), dynamic_cast<engine::PointerHandler*>(&p));
        EXPECT_EQ(asked.as<engine::ContactHandler>(), dynamic_cast<engine::ContactHandler*>(&p));
        EXPECT_EQ(asked.as<const Probe>(), &p);
        EXPECT_EQ(asked.as<engine::Image>(), nullptr);
        EXPECT_EQ(asked.as<engine::Button>(), nullptr);
        EXPECT_EQ(asked.as<engine::Text>(), nullptr);
        EXPECT_EQ(asked.as<engine::Animator>(), nullptr);
        EXPECT_EQ(asked.as<engine::AudioSource>(), nullptr);
        EXPECT_EQ(asked.as<engine::BoxCollider>(), nullptr);
        EXPECT_EQ(image.as<engine::Image>(), &image);
        // The probe answers yes to this same interface, so answers must be kept apart by component
        // class as well as by the type asked for.
        EXPECT_EQ(image.as<engine::PointerHandler>(), nullptr);
    }
    EXPECT_EQ(world_.find("a").tryGet<engine::PointerHandler>(),
              static_cast<engine::PointerHandler*>(&p));
}

TEST_F(EngineTest, AMissingObjectEndsOnlyTheHandlerThatLookedItUp) {
    scene("S", R"({"objects": [{"name": "a", "components": [{"type": "Probe", "label": "a"}]},
                               {"name": "b", "components": [{"type": "Probe", "label": "b"}]}]})");
    ASSERT_EQ(load("S"), "");
    frames(1);
    // The exception must stop inside call(); if it escaped, the test would end here and b would
    // not be pinged.
    probe("a").call("FindMissingThenPing");
    probe("b").call("Ping");
    EXPECT_FALSE(journalHas("a: after the missing find"));
    EXPECT_TRUE(journalHas("b: ping"));
    ASSERT_EQ(traceCount("handler_ended"), 1);
    frames(3);
    EXPECT_GT(probe("a").updates, 0) << "the world goes on after a handler ended";
}

TEST_F(EngineTest, RemovalWaitsForTheEndOfTheFrameAndTwiceIsHarmless) {
    scene("S", R"({"objects": [{"name": "a", "components": [{"type": "Probe", "label": "a"}]}]})");
    ASSERT_EQ(load("S"), "");
    frames(1);
    GameObject& a = world_.find("a");
    world_.remove(a);
    // The second request comes while the first is still pending, and the destroy count at the end
    // shows that it adds no second OnDestroy.
    world_.remove(a);
    EXPECT_TRUE(world_.exists("a")) << "still findable within the same handler";
    frames(1);
    EXPECT_FALSE(world_.exists("a"));
    // findAny sees inactive objects too, so null means the object is gone and not merely hidden.
    // The reference a must not be used after that frame.
    EXPECT_EQ(world_.findAny("a"), nullptr);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "a: destroy"), 1);
}

TEST_F(EngineTest, FindSeesOnlyActiveObjectsAndHidingAParentHidesItsChildren) {
    scene("S", R"({"objects": [{"name": "parent", "children": [{"name": "child"}]},
                               {"name": "off", "active": false}]})");
    ASSERT_EQ(load("S"), "");
    EXPECT_TRUE(world_.exists("child"));
    EXPECT_FALSE(world_.exists("off"));
    EXPECT_NE(world_.findAny("off"), nullptr);
    // The child's own active flag is not touched; it drops out of sight because its parent is
    // inactive. exists() then answers false, while find() throws.
    world_.find("parent").setActive(false);
    EXPECT_FALSE(world_.exists("child"));
    EXPECT_THROW(world_.find("child"), engine::MissingObject);
}

TEST_F(EngineTest, ASlideStillRunsItsThenStepAfterItsComponentWasRemoved) {
    scene("S", R"({"objects": [{"name": "mover"},
                               {"name": "ctl", "components": [{"type": "Probe", "label": "ctl"}]}]})");
    ASSERT_EQ(load("S"), "");
    frames(1);
    Probe& ctl = probe("ctl");
    slideLocalX(ctl, world_.find("mover"), 3, 0.5f, "Arrived");
    // The component goes at the end of the next frame, long before the 30 frames the slide needs.
    // ctl is still read after that frame and its label is needed for the "arrived" line, so the
    // component object has to outlive its removal.
    world_.removeComponent(ctl);
    frames(1);
    EXPECT_TRUE(ctl.destroyed());
    frames(30);
    EXPECT_TRUE(journalHas("ctl: arrived"));
    EXPECT_FLOAT_EQ(world_.find("mover").localPosition().x, 3);
}

TEST_F(EngineTest, ADelayedCallIsDroppedWithItsComponentAndRunsOnTimeOtherwise) {
    scene("S", R"({"objects": [{"name": "a", "components": [{"type": "Probe", "label": "a"}]},
                               {"name": "b", "components": [{"type": "Probe", "label": "b"}]}]})");
    ASSERT_EQ(load("S"), "");
    frames(1);
    probe("a").invoke("Ping", 0.5);
    probe("b").invoke("Ping", 0.5);
    // b leaves at the end of the first frame, well before its call is due, so the call must go
    // with it.
    world_.remove(world_.find("b"));
    // 29 frames make about 0.483 s, just short of the 0.5 s delay; the next frame reaches it.
    frames(29);
    EXPECT_FALSE(journalHas("a: ping"));
    frames(1);
    EXPECT_TRUE(journalHas("a: ping")) << "due after 30 frames of 1/60 s";
    EXPECT_FALSE(journalHas("b: ping"));
}

TEST_F(EngineTest, AZeroSecondSlideCompletesAtTheNextTweenPass) {
    scene("S", R"({"objects": [{"name": "mover", "position": [1, 2]},
                               {"name": "ctl", "components": [{"type": "Probe", "label": "ctl"}]}]})");
    ASSERT_EQ(load("S"), "");
    frames(1);
    // Even with no duration the slide is queued and not applied on the spot, so the caller sees
    // the old position until the pass, which then both moves the object and runs the step.
    slideLocalY(probe("ctl"), world_.find("mover"), -4, 0, "Arrived");
    EXPECT_FLOAT_EQ(world_.find("mover").localPosition().y, 2) << "nothing moves before the pass";
    frames(1);
    EXPECT_FLOAT_EQ(world_.find("mover").localPosition().y, -4);
    EXPECT_TRUE(journalHas("ctl: arrived"));
}

TEST_F(EngineTest, ASlideAskedForAgainTowardWhereItIsHeadingKeepsItsClockAndRunsEveryThenStep) {
    scene("S", R"({"objects": [{"name": "mover"},
                               {"name": "ctl", "components": [{"type": "Probe", "label": "ctl"}]},
                               {"name": "other", "components": [{"type": "Probe", "label": "other"}]}]})");
    ASSERT_EQ(load("S"), "");
    frames(1);
    GameObject& mover = world_.find("mover");
    // One second is 60 frames from this request. The loop below takes 54 of them and the next five
    // make 59, so the slide is not yet done; two more bring it to 61 and it is.
    slideLocalY(probe("ctl"), mover, 121, 1, "Arrived");
    // Asked again every six frames, as a step repeated each 0.1 s would, once from another
    // component too.
    for (int i = 0; i < 9; ++i) {
        frames(6);
        slideLocalY((i == 4 ? probe("other") : probe("ctl")), mover, 121, 1, "Arrived");
    }
    frames(5);
    EXPECT_LT(mover.localPosition().y, 121);
    EXPECT_FALSE(journalHas("ctl: arrived"));
    frames(2);
    EXPECT_FLOAT_EQ(mover.localPosition().y, 121) << "one second after the first request";
    // One request before the loop and eight inside it came from ctl, since the round with i == 4
    // used the other probe. Each request keeps its own step although they share one slide.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "ctl: arrived"), 9);
    EXPECT_TRUE(journalHas("other: arrived"));
    EXPECT_EQ(world_.system<engine::TweenSystem>().running(), 0u);
    // Had the last request, made at frame 54, started a clock of its own, it would end at frame
    // 114; running on to frame 121 would show its extra step.
    frames(60);
    EXPECT_FLOAT_EQ(mover.localPosition().y, 121);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "ctl: arrived"), 9) << "no more";
}

TEST_F(EngineTest, ASlideTowardAnotherPlaceOrCoordinateIsASlideOfItsOwn) {
    scene("S", R"({"objects": [{"name": "mover"},
                               {"name": "ctl", "components": [{"type": "Probe", "label": "ctl"}]}]})");
    ASSERT_EQ(load("S"), "");
    frames(1);
    GameObject& mover = world_.find("mover");
    Probe& ctl = probe("ctl");
    slideLocalY(ctl, mover, 10, 1, "Arrived");
    // Same distance and time as the slide above but another coordinate, so it must neither join
    // that slide nor disturb it.
    slideLocalX(ctl, mover, 10, 1, "");
    frames(30);
    const float halfway = mover.localPosition().y;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 10);
    // Now two slides write y: the first still heads for 10 until frame 60, while this one runs
    // from frame 30 to frame 90. The later one has to win in each frame, otherwise y would jump
    // back toward 10.
    slideLocalY(ctl, mover, -5, 1, "");
    frames(10);
    EXPECT_LT(mover.localPosition().y, halfway) << "the later slide decides, from where it was";
    // Brings the total to 100 frames, past the end of both y slides, so the final values no longer
    // depend on timing.
    frames(60);
    EXPECT_FLOAT_EQ(mover.localPosition().y, -5);
    EXPECT_FLOAT_EQ(mover.localPosition().x, 10);
    EXPECT_TRUE(journalHas("ctl: arrived")) << "the first slide ran its course all the same";
}

TEST_F(EngineTest, ASlideWhoseTargetIsGoneEndsSilently) {
    scene("S", R"({"objects": [{"name": "mover"},
                               {"name": "ctl", "components": [{"type": "Probe", "label": "ctl"}]}]})");
    ASSERT_EQ(load("S"), "");
    frames(1);
    slideWorldX(probe("ctl"), world_.find("mover"), 5, 0.2f, "Arrived");
    // Here the target goes, not the component that asked. The 0.2 s slide would end after 12
    // frames, so 30 frames without "arrived" show that the step was dropped, and the running count
    // shows that the slide itself was cleared.
    world_.remove(world_.find("mover"));
    frames(30);
    EXPECT_FALSE(journalHas("ctl: arrived"));
    EXPECT_EQ(world_.system<engine::TweenSystem>().running(), 0u);
}

TEST_F(EngineTest, SceneLoadWakesInFileOrderStartsBeforeUpdatesAndKeepsKeptObjects) {
    scene("A",
          R"({"objects": [{"name": "music", "components": [{"type": "Probe", "label": "music"}]},
                               {"name": "old", "components": [{"type": "Probe", "label": "old"}]}]})");
    scene("B",
          R"({"objects": [{"name": "first", "components": [{"type": "Probe", "label": "first"}]},
                               {"name": "later", "active": false,
                                "components": [{"type": "Probe", "label": "later"}]},
                               {"name": "second", "components": [{"type": "Probe", "label": "second"}]}]})");
    ASSERT_EQ(load("A"), "");
    frames(1);
    world_.keepAcrossScenes(world_.find("music"));
    world_.keepAcrossScenes(world_.find("music"));  // keeping twice changes nothing
    // Due after 6 frames, while the scene is replaced after one. The test runs 12 frames in all
    // before checking, so a call that survived the load would have shown up.
    probe("old").invoke("Ping", 0.1);
    // Cleared so that the exact comparison below covers the load alone, without the awake and
    // start lines of scene A.
    journal().clear();
    world_.loadScene("B");
    EXPECT_TRUE(world_.exists("old")) << "a load takes effect at the end of the frame";
    frames(1);
    EXPECT_EQ(world_.sceneName(), "B");
    EXPECT_TRUE(world_.exists("music"));
    EXPECT_FALSE(world_.exists("old"));
    // The old scene is destroyed before the new one wakes. The kept object gets neither a destroy
    // nor a second awake, the inactive one is absent, and the starts are left to the next frame.
    const std::vector<std::string> expected{"old: destroy", "first: awake", "second: awake"};
    EXPECT_EQ(journal(), expected);
    frames(1);
    EXPECT_TRUE(journalHas("first: start"));
    EXPECT_EQ(probe("first").updates, 1) << "start runs before the first per-frame step";
    frames(10);
    EXPECT_FALSE(journalHas("old: ping")) << "pending calls end with their scene";
    EXPECT_FALSE(journalHas("later: awake"));
    // findAny is needed because find() would throw for an inactive object. No frame runs before
    // the check, so the awake has to happen inside setActive.
    world_.findAny("later")->setActive(true);
    EXPECT_TRUE(journalHas("later: awake"))
        << "an inactive object's components wake when it is first shown";
    // Counts root entries by name, because keeping an object twice or carrying it over could list
    // it twice without exists() noticing.
    int musicRoots = 0;
    for (auto& r : world_.roots()) musicRoots += r->name() == "music";
    EXPECT_EQ(musicRoots, 1);
}

TEST_F(EngineTest, ABrokenSceneFileLeavesTheRunningSceneAsItWas) {
    scene("A",
          R"({"objects": [{"name": "here", "components": [{"type": "Probe", "label": "here"}]}]})");
    // The text is valid JSON and the object x comes before the bad component, so a loader that
    // built the scene as it read could leave x behind.
    scene("Broken", R"({"objects": [{"name": "x", "components": [{"type": "NoSuchThing"}]}]})");
    ASSERT_EQ(load("A"), "");
    frames(1);
    world_.loadScene("Broken");
    frames(1);
    // The load ran at the end of the frame, so its error is read from the world afterwards. The
    // path counts from 0: first object, first component, its type.
    EXPECT_EQ(world_.lastLoadError(),
              "Broken.json: /objects/0/components/0/type: unknown component \"NoSuchThing\"");
    EXPECT_EQ(world_.sceneName(), "A");
    EXPECT_TRUE(world_.exists("here"));
    EXPECT_EQ(world_.findAny("x"), nullptr);
    EXPECT_TRUE(log_.contains("scene load failed"));
}

}  // namespace engine_test

namespace engine_test {

TEST_F(EngineTest, AOneShotRingsOutAfterItsObjectGoesButALoopStops) {
    scene("S", R"({"objects": [{"name": "button", "sound": {"clip": "sounds/tap.wav"}},
                               {"name": "motor", "sound": {"clip": "sounds/motor.wav", "loop": true}}]})");
    ASSERT_EQ(load("S"), "");
    frames(1);
    soundOf(world_.find("button")).play();
    soundOf(world_.find("motor")).play();
    EXPECT_EQ(audio_.playing(), 2u);
    world_.remove(world_.find("button"));
    world_.remove(world_.find("motor"));
    // Removal takes effect at the end of this frame, which is when the loop must fall silent while
    // the tap plays on.
    frames(1);
    EXPECT_EQ(audio_.playing(), 1u) << "only the one-shot is left";
    // About 1.17 s, enough for the 1 s one-shot to run out.
    frames(70);  // an unknown clip lasts 1 s
    EXPECT_EQ(audio_.playing(), 0u);
}

}  // namespace engine_test

namespace engine_test {

TEST_F(EngineTest, AnObjectHiddenDuringTheStartPassStartsWhenShownAgain) {
    scene("S", R"({"objects": [{"name": "ctl", "components": [{"type": "Probe", "label": "ctl"}]},
                               {"name": "item", "components": [{"type": "Probe", "label": "item"}]}]})");
    ASSERT_EQ(load("S"), "");
    // The controller's start hides the item, as a scene start hides what comes later.
    world_.find("item").setActive(false);
    // No frame has run since the load, so the item has woken but not started. Hidden through these
    // three frames, it must keep its start pending and not lose it.
    frames(3);
    EXPECT_FALSE(journalHas("item: start"));
    EXPECT_EQ(probe("item").updates, 0);
    world_.findAny("item")->setActive(true);
    frames(1);
    EXPECT_TRUE(journalHas("item: start"));
    // A count of 1 means the delayed start and the first update came in the same frame, with no
    // updates made up for the hidden time.
    EXPECT_EQ(probe("item").updates, 1);
}

}  // namespace engine_test
