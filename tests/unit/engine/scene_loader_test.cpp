// A broken scene file fails the load with one message naming the file and the place.
#include <cctype>
#include <string>

#include "platform/ui/image.h"
#include "tests/unit/engine/engine_fixture.h"

namespace engine_test {

struct BadScene {
    const char* what;
    const char* json;
    const char* message;  // after "S.json: "
};

class SceneLoaderErrors : public EngineTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneLoaderErrors, FailWithFileAndPlace) {
    scene("S", GetParam().json);
    EXPECT_EQ(load("S"), std::string("S.json: ") + GetParam().message);
    EXPECT_TRUE(world_.roots().empty()) << "nothing half-built is left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SceneLoaderErrors,
    ::testing::Values(
        BadScene{"malformed", "{\"objects\": [\n  {\"name\": \"a\",}\n]}",
                 "line 2, column 16: malformed JSON: syntax error while parsing object key - "
                 "unexpected '}'; "
                 "expected string literal"},
        BadScene{"no objects", R"({"scene": "S"})",
                 "/objects: a scene needs a list of \"objects\""},
        BadScene{"unknown component",
                 R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
                 "/objects/0/components/0/type: unknown component \"Nope\""},
        BadScene{"unknown field", R"({"objects": [{"name": "a", "image": {"colour": [1, 1, 1]}}]})",
                 "/objects/0/image/colour: unknown field \"colour\" of Image"},
        BadScene{"wrong type", R"({"objects": [{"name": "a", "image": {"fill": "half"}}]})",
                 "/objects/0/image/fill: expected a number, found \"half\""},
        BadScene{
            "unknown reference",
            R"({"objects": [{"name": "a", "components": [{"type": "Probe", "other": "ghost"}]}]})",
            "/objects/0/components/0/other: no object named \"ghost\" in this scene"},
        BadScene{"unknown operation",
                 R"({"objects": [{"name": "a", "components": [{"type": "Probe"}]},
                     {"name": "b", "button": {"onClick": {"target": "a", "component": "Probe", "operation": "Pong"}}}]})",
                 "/objects/1/button/onClick/operation: Probe has no operation \"Pong\""},
        BadScene{"private operation",
                 R"({"objects": [{"name": "a", "components": [{"type": "Probe"}]},
                     {"name": "b", "button": {"onClick": {"target": "a", "component": "Probe", "operation": "Hidden"}}}]})",
                 "/objects/1/button/onClick/operation: Probe.Hidden is not public"},
        BadScene{"argument mismatch",
                 R"({"objects": [{"name": "a", "components": [{"type": "Probe"}]},
                     {"name": "b", "button": {"onClick": {"target": "a", "component": "Probe", "operation": "Tapped"}}}]})",
                 "/objects/1/button/onClick/passSelf: Probe.Tapped takes the button"},
        BadScene{
            "clip event nobody hears",
            R"({"objects": [{"name": "a", "animator": {"clips": {"duration": 1, "events": ["Ping"]}}}]})",
            "/objects/0/animator/clips/events/0: no component on \"a\" has an operation \"Ping\""},
        BadScene{"unknown template", R"({"objects": [{"name": "a", "use": "piece"}]})",
                 "/objects/0/use: no template named \"piece\""},
        BadScene{"nameless object", R"({"objects": [{"position": [1, 2]}]})",
                 "/objects/0: every object needs a \"name\""}),
    [](const auto& bad) {
        // "unknown field" reads as UnknownField in ctest's list.
        std::string name;
        bool upper = true;
        for (const char* c = bad.param.what; *c; ++c) {
            if (*c == ' ') {
                upper = true;
                continue;
            }
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        }
        return name;
    });

TEST_F(EngineTest, AMissingSceneFileIsAClearError) {
    EXPECT_EQ(load("Nowhere"), "Nowhere.json: cannot open the scene file");
}

TEST_F(EngineTest, SceneNamesCannotReachOutsideTheScenesFolder) {
    engine::SceneLoader real(registry_,
                             engine::AssetPaths{{std::filesystem::temp_directory_path()}});
    EXPECT_EQ(real.load(world_, "../etc/passwd"), "\"../etc/passwd\": not a scene name");
}

TEST_F(EngineTest, TemplatesAndVariablesBuildRepeatedObjects) {
    scene("S",
          R"({"templates": {"piece": {"size": [2, 1], "image": {"picture": "pictures/${pic}.svg"},
                                          "components": [{"type": "Probe", "label": "${name}"}]}},
                   "objects": [{"name": "cherry", "use": "piece", "vars": {"pic": "red"}, "position": [1, 0]},
                               {"name": "banana", "use": "piece", "vars": {"pic": "yellow"},
                                "image": {"color": [1, 1, 1, 0.5]}}]})");
    ASSERT_EQ(load("S"), "");
    EXPECT_EQ(world_.find("cherry").image().picture, "pictures/red.svg");
    EXPECT_EQ(world_.find("banana").image().picture, "pictures/yellow.svg");
    EXPECT_FLOAT_EQ(world_.find("banana").image().color.a, 0.5f);
    EXPECT_EQ(probe("banana").label, "banana");
    EXPECT_FLOAT_EQ(world_.find("cherry").size().x, 2);
}

}  // namespace engine_test
