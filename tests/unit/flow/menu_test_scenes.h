#pragma once
// The scene the menu's play button leads to, reduced to nothing, so that the menu's tests do
// not depend on the selection scene's content.
#include <string>

#include "platform/scene/world.h"
#include "tests/unit/ads/ad_test_world.h"

namespace flow_test {

inline ads_test::Scenes stubNextScene() {
    return {
        {"SelectionScene",
         R"({"scene": "SelectionScene", "objects": [{"name": "Canvas", "size": [1334, 750]}]})"}};
}

// Every object of that name in the world, active or not.
inline int countNamed(const engine::World& world, const std::string& name) {
    int n = 0;
    world.forEachObject([&](engine::GameObject& o) {
        if (o.name() == name && !o.removed()) ++n;
    });
    return n;
}

}  // namespace flow_test
