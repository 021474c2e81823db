// A broken scene file fails the load with one message naming the file and the place.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ui/image.h"
#include "tests/unit/engine/engine_fixture.h"

namespace engine_test {

// A case's words as its ctest name: "unknown field" reads as UnknownField in the list.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    // Letters and digits are kept, and whatever else stands between them makes the next one upper
    // case: "20,000 levels of children" becomes 20000LevelsOfChildren. GoogleTest wants plain
    // names that differ within a suite, so two cases may not differ only in punctuation.
    std::string name;
    bool upper = true;
    for (const char* c = info.param.what; *c; ++c) {
        // The character functions are undefined for negative values, which a plain char can hold
        // for bytes beyond ASCII.
        const auto ch = static_cast<unsigned char>(*c);
        if (!std::isalnum(ch)) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(ch)) : *c;
        upper = false;
    }
    return name;
}

// The name in what also becomes the test's name. All three are literals, so bare pointers stay
// valid for as long as the suite needs them.
struct BadScene {
    const char* what;
    const char* json;
    const char* message;  // after "S.json: "
};

class SceneLoaderErrors : public EngineTest, public ::testing::WithParamInterface<BadScene> {};

// The whole message is compared, not a part of it, so a change of wording in the loader has to be
// made in the table too.
TEST_P(SceneLoaderErrors, FailWithFileAndPlace) {
    scene("S", GetParam().json);
    EXPECT_EQ(load("S"), std::string("S.json: ") + GetParam().message);
    EXPECT_TRUE(world_.roots().empty()) << "nothing half-built is left behind";
}

// Text that cannot be parsed is placed by line and column, and a fault in parsed content by its
// path, counting from 0. So 1e400, which no double holds, fails at its column, while -1e300 parses
// and is then refused by path for passing 1000000. A long value is cut to its first 60 characters
// before the dots. A template cycle is reported at the use that closes it, with the chain that led
// there: t -> u -> t is placed at u.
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
                 "/objects/0: every object needs a \"name\""},
        // Damaged or hostile numbers: beyond a double, beyond a float, beyond an int.
        BadScene{"number beyond any double",
                 "{\"objects\": [\n {\"name\": \"C\", \"position\": [1e400, 0]}]}",
                 "line 2, column 29: number out of range: 1e400"},
        BadScene{"number beyond a float",
                 R"({"objects": [{"name": "C", "position": [0, -1e300]}]})",
                 "/objects/0/position/1: -1e+300 is out of range (at most 1000000 either way)"},
        BadScene{
            "whole number beyond an int",
            R"({"objects": [{"name": "C", "particles": {"settings": {"burst": 99999999999}}}]})",
            "/objects/0/particles/settings/burst: 99999999999 is out of range (at most 1000000 "
            "either "
            "way)"},
        BadScene{
            "huge value in a message",
            R"({"objects": [{"name": "C", "image": {"picture": [1111111111, 2222222222, 3333333333, 4444444444, 5555555555, 6666666666]}}]})",
            "/objects/0/image/picture: expected a string, found "
            "[1111111111,2222222222,3333333333,4444444444,5555555555,6666..."},
        BadScene{"template that uses itself",
                 R"({"templates": {"t": {"children": [{"name": "x", "use": "t"}]}},
                     "objects": [{"name": "a", "use": "t"}]})",
                 "/templates/t/children/0/use: template \"t\" uses itself (t -> t)"},
        BadScene{"templates that use each other",
                 R"({"templates": {"t": {"use": "u"}, "u": {"size": [1, 1], "use": "t"}},
                     "objects": [{"name": "a", "use": "t"}]})",
                 "/templates/u/use: template \"t\" uses itself (t -> u -> t)"}),
    caseName<BadScene>);

// Files built to reach past one of the loader's limits.
struct OverLimit {
    const char* what;
    // Owned here, unlike in BadScene, because these texts are built by the functions below.
    std::string json;
    const char* message;  // after "S.json: "
};

// Wraps a leaf in the given number of parents, so nested(31) is 32 objects deep, just what is
// allowed. Each parent opens a brace and a bracket, two levels of text in 27 characters. After the
// 13 characters and two levels of the start, 49 parents reach level 100 at column 1336, so the
// brace at column 1337 is the first one too deep.
std::string nested(int levels) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += R"({"name": "n", "children": [)";
        close += "]}";
    }
    return R"({"objects": [)" + open + R"({"name": "leaf"})" + close + "]}";
}

// Each template holds two of the one before: t24 would be 2^24 objects.
std::string doubling(int times) {
    // The text grows by one template a step while the objects double: doubling(10) makes 1 + 2 + 4
    // up to 1024, or 2047 objects, well within the 10,000 allowed.
    std::string templates = R"("t0": {"name": "x"})";
    for (int i = 1; i <= times; ++i)
        templates += ", \"t" + std::to_string(i) + R"(": {"name": "x", "children": [{"use": "t)" +
                     std::to_string(i - 1) + R"("}, {"use": "t)" + std::to_string(i - 1) + "\"}]}";
    return R"({"templates": {)" + templates + R"(}, "objects": [{"name": "r", "use": "t)" +
           std::to_string(times) + "\"}]}";
}

// Each template holds the next as its child: shallow text, deep objects.
std::string chained(int templates) {
    // The last template comes first because it alone has no child, and each later one can then
    // start with a comma. The others name a template listed after them, so the loader must find
    // templates whatever their order. The object r takes t0 and stands at depth 1, t1 at depth 2
    // and t31 at depth 32, so the child of t31 is the first refused.
    std::string list = "\"t" + std::to_string(templates) + R"(": {"name": "x"})";
    for (int i = 0; i < templates; ++i)
        list += ", \"t" + std::to_string(i) + R"(": {"name": "x", "children": [{"use": "t)" +
                std::to_string(i + 1) + "\"}]}";
    return R"({"templates": {)" + list + R"(}, "objects": [{"name": "r", "use": "t0"}]})";
}

// An object takes 13 characters and a comma, and the frame around the list makes up the rest: 14 *
// n + 14 bytes. For 400,000 objects that is 5,600,014, the number the message must show.
std::string flat(int objects) {
    std::string list;
    for (int i = 0; i < objects; ++i) list += std::string(i ? "," : "") + R"({"name": "o"})";
    return R"({"objects": [)" + list + "]}";
}

// A fixture of its own, because a parameterised suite takes a single parameter type.
class SceneLoaderLimits : public EngineTest, public ::testing::WithParamInterface<OverLimit> {};

TEST_P(SceneLoaderLimits, FailTheLoadInsteadOfExhaustingTheMachine) {
    scene("S", GetParam().json);
    EXPECT_EQ(load("S"), std::string("S.json: ") + GetParam().message);
    EXPECT_TRUE(world_.roots().empty()) << "nothing half-built is left behind";
}

// The 400,000 objects also break the limit of 10,000 but must be reported by bytes, so the file's
// size has to be judged before its objects are counted. The doubling case fails while templates
// are still being expanded, under t3, rather than after they have filled memory. In the flat case,
// index 10000 is the 10,001st object.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneLoaderLimits,
    ::testing::Values(
        OverLimit{"20,000 levels of children", nested(20'000),
                  "line 1, column 1337: nested deeper than 100 levels"},
        // Through templates the text stays shallow while the objects nest without end.
        OverLimit{"templates nesting each other", chained(40),
                  "/templates/t31/children/0: objects nest deeper than 32 levels of children"},
        OverLimit{"templates doubling 24 times", doubling(24),
                  "/templates/t3/children/1/use: templates expand to more than 1000000 values "
                  "and bytes of text; do they multiply each other?"},
        OverLimit{"too many objects", flat(10'001),
                  "/objects/10000: more than 10000 objects in one scene"},
        OverLimit{"too big a file", flat(400'000),
                  "5600014 bytes, more than the 4194304 a scene file may have"}),
    caseName<OverLimit>);

// Just under each limit the load still works: the limits reject nothing a scene could mean.
TEST_F(EngineTest, ScenesJustWithinTheLimitsLoad) {
    // Each text tries a different limit: depth, growth through templates and number of objects.
    // All go into the same world, one after the other, so the object limit has to count each scene
    // by itself.
    for (const std::string& text : {nested(31), doubling(10), flat(10'000)}) {
        scene("S", text);
        EXPECT_EQ(load("S"), "");
    }
}

// With no content to point into, the message has the file's name but no path or line.
TEST_F(EngineTest, AMissingSceneFileIsAClearError) {
    EXPECT_EQ(load("Nowhere"), "Nowhere.json: cannot open the scene file");
}

// The message quotes the name itself and does not say that a file cannot be opened, so the name is
// turned down as a name. A loader is built here to work with real asset paths.
TEST_F(EngineTest, SceneNamesCannotReachOutsideTheScenesFolder) {
    engine::SceneLoader real(registry_,
                             engine::AssetPaths{{std::filesystem::temp_directory_path()}});
    EXPECT_EQ(real.load(world_, "../etc/passwd"), "\"../etc/passwd\": not a scene name");
}

// The variable pic comes from each object's vars, while name is filled from the object's own name
// without being listed there. The banana's image gives only a color and must still keep the
// template's picture, so an object's fields are merged into the template's, not put in place of
// the whole image.
TEST_F(EngineTest, TemplatesAndVariablesBuildRepeatedObjects) {
    scene("S",
          R"({"templates": {"piece": {"size": [2, 1], "image": {"picture": "pictures/${pic}.svg"},
                                          "components": [{"type": "Probe", "label": "${name}"}]}},
                   "objects": [{"name": "cherry", "use": "piece", "vars": {"pic": "red"}, "position": [1, 0]},
                               {"name": "banana", "use": "piece", "vars": {"pic": "yellow"},
                                "image": {"color": [1, 1, 1, 0.5]}}]})");
    ASSERT_EQ(load("S"), "");
    EXPECT_EQ(imageOf(world_.find("cherry")).picture, "pictures/red.svg");
    EXPECT_EQ(imageOf(world_.find("banana")).picture, "pictures/yellow.svg");
    EXPECT_FLOAT_EQ(imageOf(world_.find("banana")).color.a, 0.5f);
    EXPECT_EQ(probe("banana").label, "banana");
    EXPECT_FLOAT_EQ(world_.find("cherry").size().x, 2);
}

// A scene loaded again is built afresh from what its file says now: the camera and templates of
// the same bytes as before, and the new contents of a file changed in between, broken or not.
TEST_F(EngineTest, ASceneLoadedAgainIsBuiltFromItsFileAsItIsNow) {
    // The process id keeps tests that run at the same time in separate processes out of each
    // other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("jm-scene-again-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete before the next load. Opening it also empties the old contents.
    const auto write = [&](const std::string& text) {
        std::ofstream(dir / "scenes/S.json") << text;
    };
    const std::string first = R"({"camera": {"halfHeight": 3},
        "templates": {"t": {"components": [{"type": "Probe", "label": "${l}"}]}},
        "objects": [{"name": "a", "use": "t", "vars": {"l": "first"}}]})";
    // One loader serves every load below; anything it keeps from an earlier one must not show in a
    // later result.
    engine::SceneLoader real(registry_, engine::AssetPaths{{dir}});
    write(first);
    // The second round reads the same bytes into a new world, so the camera and the label must be
    // set again by the load itself. The counter hides the fixture's load() here, so calls go
    // through real.
    for (int load = 0; load < 2; ++load) {
        engine::World again({});
        ASSERT_EQ(real.load(again, "S"), "");
        EXPECT_FLOAT_EQ(again.camera().halfHeight, 3);
        EXPECT_EQ(again.find("a").get<Probe>().label, "first");
    }
    // The name S stays the same while its contents change, so a result remembered by name alone
    // would bring back a instead of b.
    write(R"({"objects": [{"name": "b"}]})");
    engine::World changed({});
    ASSERT_EQ(real.load(changed, "S"), "");
    EXPECT_TRUE(changed.exists("b"));
    EXPECT_FALSE(changed.exists("a"));
    // A broken file must give an error even though the same name loaded well just before.
    write(R"({"objects": [{"name": "b", "components": [{"type": "NoSuchThing"}]}]})");
    engine::World broken({});
    EXPECT_NE(real.load(broken, "S"), "");
    // Going back to the first text shows that neither the change nor the failed load leaves the
    // loader unable to build the scene again.
    write(first);
    engine::World back({});
    ASSERT_EQ(real.load(back, "S"), "");
    EXPECT_EQ(back.find("a").get<Probe>().label, "first");
    std::filesystem::remove_all(dir);
}

}  // namespace engine_test
