#include <string>
#include <vector>

#include "app/robot/plan.h"
#include "game/flow/general_script.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/world.h"

namespace app::robot {

namespace {

struct PlateOrder {
    const char* group;
    std::vector<const char*> pieces;  // in the order the jug takes them
};

const std::vector<PlateOrder>& plateOrders() {
    static const std::vector<PlateOrder> orders{
        {"Platestawberry", {"platestawberry1", "platestawberry2", "platestawberry3"}},
        {"Platecherry",
         {"platecherry7", "platecherry6", "platecherry5", "platecherry1", "platecherry2",
          "platecherry3"}},
        {"Platebanana", {"platebanana3", "platebanana2", "platebanana1"}},
        {"Platemango", {"platemango"}},
        {"Plategrapes", {"plategrapes"}},
        {"Platemulberry", {"platemulberry1", "platemulberry2", "platemulberry3"}},
    };
    return orders;
}

bool colliderOn(const engine::World& world, const std::string& name) {
    const engine::GameObject* o = world.tryFind(name);
    const auto* collider = o ? o->tryGet<engine::BoxCollider>() : nullptr;
    return collider && collider->enabled();
}

}  // namespace

// The child picks the blender once the panel has come to rest (its buttons can be tapped
// before, while it is still sliding in off-screen), then carries each thing into the jug as
// the arrows ask. The fruit is the one lying on the plate, which the earlier scenes chose.
void addJuicePlan(Planners& planners) {
    planners["Juicemaking"] = [](Plan& p, const Choices& c) {
        const std::string blender = std::to_string(c.blender);
        const std::string glass = std::to_string(c.glass);
        p.waitUntil("the juice scene to start", [](const engine::World&) {
            return game::GeneralScript::level == "juicemaking";
        });
        p.waitUntil("the blender panel to come to rest",
                    [](const engine::World& w) { return colliderOn(w, "gridBlendermachine1"); });
        p.tap("gridBlendermachine" + blender);
        p.drag("blander1cap", "blander1tempcap");
        p.decide([](Plan& plan, const engine::World& w) {
            for (const PlateOrder& order : plateOrders()) {
                if (!w.exists(order.group)) continue;
                for (const char* piece : order.pieces) plan.drag(piece, "frontjug");
                return;
            }
        });
        for (const char* item : {"gridsugar", "ice", "gridmilk", "blander1tempcap"})
            p.drag(item, "frontjug");
        p.tap("Offbtn");
        p.tap("Onbtn");
        p.tap("glass" + glass);
        p.tap("blander2cap");
        p.drag("blander1jug", "glass" + glass + "back");
        p.tap("next");
    };
}

}  // namespace app::robot
