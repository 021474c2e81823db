// Trigger contacts between a moving body and drop targets.
#include "tests/unit/engine/engine_fixture.h"

namespace engine_test {

class ContactTest : public EngineTest {
  protected:
    void SetUp() override {
        // The target and the still object overlap from the start, but neither is a body. The item
        // is the one body and begins 5 units away, clear of both.
        scene("S", R"({"objects": [
          {"name": "item", "position": [-5, 0], "size": [1, 1], "collider": {},
           "components": [{"type": "Probe", "label": "item", "body": true}]},
          {"name": "target", "position": [0, 0], "size": [1, 1], "collider": {},
           "components": [{"type": "Probe", "label": "target"}]},
          {"name": "still", "position": [0, 0.2], "size": [1, 1], "collider": {},
           "components": [{"type": "Probe", "label": "still"}]}
        ]})");
        ASSERT_EQ(load("S"), "");
        frames(1);
    }
    // Sets y and z to 0 as well, whatever the scene file gave.
    void put(const char* name, float x) { world_.find(name).setLocalPosition({x, 0, 0}); }
    long contacts(const std::string& line) {
        return std::count(journal().begin(), journal().end(), line);
    }
};

TEST_F(ContactTest, AContactBeginsOnceWhenABodyEntersAndBothSidesHearIt) {
    // Boxes one unit wide with centres 0.3 apart overlap. They stay so for three frames, yet one
    // contact is expected on each side.
    put("item", 0.3f);
    frames(3);
    EXPECT_EQ(contacts("target: contact item"), 1);
    EXPECT_EQ(contacts("item: contact target"), 1);
    EXPECT_EQ(contacts("target: contact still"), 0) << "two still volumes never touch";
    put("item", -5);
    // A frame has to run while the item is away, or the contact pass would not see that it had
    // left.
    frames(1);
    put("item", 0.3f);
    frames(1);
    EXPECT_EQ(contacts("target: contact item"), 2) << "leaving and entering again is a new contact";
}

TEST_F(ContactTest, SwitchingAColliderOffForgetsItsOverlap) {
    colliderOf(world_.find("target")).setEnabled(false);
    put("item", 0.3f);
    frames(2);
    EXPECT_EQ(contacts("target: contact item"), 0) << "a collider that is off gets no contacts";
    colliderOf(world_.find("target")).setEnabled(true);
    frames(1);
    EXPECT_EQ(contacts("target: contact item"), 1)
        << "switched on while overlapping: a new contact";
    // The item stays at 0.3 throughout, so the second contact can come only from switching the
    // collider, not from movement.
    colliderOf(world_.find("target")).setEnabled(false);
    frames(1);
    colliderOf(world_.find("target")).setEnabled(true);
    frames(1);
    EXPECT_EQ(contacts("target: contact item"), 2);
}

TEST_F(ContactTest, AnInactiveTargetGetsNoContact) {
    // From here find("target") would throw, since it sees active objects only; the checks below
    // read the journal instead.
    world_.find("target").setActive(false);
    put("item", 0.3f);
    frames(2);
    EXPECT_EQ(contacts("target: contact item"), 0);
}

}  // namespace engine_test
