/*
 * Turns the JSON text of a scene into live objects in a World, and answers with an empty string or
 * a message naming the place and the fault. The text is measured and parsed, its templates are
 * expanded into plain object entries, and those are built from parent to child. Names of other
 * objects stay text in a shared Build until the last object exists, then are resolved in one pass.
 * Faults found after parsing are thrown as LoadError and become the message in loadText, which
 * also keeps the expanded JSON of loads that succeeded.
 */
#include "platform/content/scene_loader.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/anim/animator.h"
#include "platform/content/bounded_file.h"
#include "platform/content/scene_limits.h"
#include "platform/content/scene_text.h"
#include "platform/fx/particle_emitter.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"

namespace engine {

using nlohmann::json;

namespace {

// Carries one fault from any depth of the recursion up to loadText. An empty where stands for the
// root of the file and is printed as "/".
struct LoadError {
    std::string where;  // JSON pointer
    std::string what;
};

// Being noreturn, it lets callers use a value straight after the test that guards it, with no else
// branch.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw LoadError{where, what};
}

// A value as a message shows it: whole when short, its start when long.
std::string shown(const json& j) {
    std::string text = j.dump();
    constexpr std::size_t kShown = 60;
    // The limit counts bytes of the dumped JSON, quotes and brackets included; a longer value
    // shows 60 of them and three dots.
    if (text.size() > kShown) text = text.substr(0, kShown) + "...";
    return text;
}

// The type is tested before get because get throws the JSON library's own exception on a mismatch,
// and loadText catches only LoadError once parsing is done. The same order of test, then get,
// holds throughout the loader. The text in expected completes the message "expected ..., found
// ...".
double checkedNumber(const json& j, const std::string& where, const char* expected) {
    if (!j.is_number()) fail(where, std::string("expected ") + expected + ", found " + shown(j));
    const double v = j.get<double>();
    // Written as a negated comparison so that a NaN would fail too. The limit itself passes:
    // 1000000 and -1000000 are accepted, 1000001 is not. The cast to long keeps decimals out of
    // the message.
    if (!(std::abs(v) <= scene_limits::kNumber))
        fail(where, shown(j) + " is out of range (at most " +
                        std::to_string(static_cast<long>(scene_limits::kNumber)) + " either way)");
    return v;
}

float number(const json& j, const std::string& where) {
    return static_cast<float>(checkedNumber(j, where, "a number"));
}

// Goes by how the number is written: 3 is an integer to the JSON library, 3.0 is a floating-point
// value and is refused. The range check comes before the cast, so the result fits an int.
int wholeNumber(const json& j, const std::string& where) {
    if (!j.is_number_integer()) fail(where, "expected a whole number, found " + shown(j));
    return static_cast<int>(checkedNumber(j, where, "a whole number"));
}

// The result holds between min and max numbers, so a caller may index the first min without asking
// and must test the size for the rest. A bare number counts as a list of one where min allows it:
// 45 gives {45} for a rotation, but fails for a position, which needs two.
std::vector<float> numbers(const json& j, const std::string& where, std::size_t min,
                           std::size_t max) {
    if (j.is_number() && min <= 1) return {number(j, where)};
    if (!j.is_array() || j.size() < min || j.size() > max)
        fail(where, "expected " + std::to_string(min) + " to " + std::to_string(max) +
                        " numbers, found " + shown(j));
    std::vector<float> out;
    for (std::size_t i = 0; i < j.size(); ++i)
        out.push_back(number(j[i], where + "/" + std::to_string(i)));
    return out;
}

// Object references are resolved once every object of the file exists.
struct PendingRef {
    // Points into the component's own field, or at an element of its list. That storage must not
    // move between reflect and resolveAll, which writes the reference through this pointer.
    ObjectRef* ref;
    std::string name;
    std::string where;
};
// The component and operation names already sit in the binding when this is queued; the target's
// name waits here, because the three can be checked together only when the target has all its
// components.
struct PendingBinding {
    ButtonBinding* binding;
    std::string target;
    std::string where;
};
// An operation named by an animation clip. It is checked against the object that carries the clip,
// and nothing is written back.
struct PendingEvent {
    GameObject* object;
    std::string operation;
    std::string where;
};

// The working state of one load, passed by reference through the whole recursion. Building fills
// the lists and maps, and resolveAll reads them when every object is there.
struct Build {
    World& world;
    const ComponentRegistry& registry;
    std::vector<PendingRef> refs;
    std::vector<PendingBinding> bindings;
    std::vector<PendingEvent> events;
    std::map<std::string, std::shared_ptr<GameObject>> byName;  // first of each name in the file
    // Keyed by the object's full path, so an object whose plain name is already taken can still be
    // reached. A repeated path keeps its first object.
    std::map<std::string, std::shared_ptr<GameObject>> byPath;
    // Counts objects at every level, after templates have been expanded.
    std::size_t objects = 0;
};

// Fills one clip from its entry. Keys left out keep the clip's present values, tracks and events
// are appended to what it holds, and an unknown key fails, so a misspelling is reported instead of
// ignored.
void parseClip(const json& j, const std::string& where, AnimationClip& clip) {
    if (!j.is_object()) fail(where, "a clip is an object");
    for (auto& [key, value] : j.items()) {
        const std::string at = where + "/" + key;
        if (key == "name") {
            if (!value.is_string()) fail(at, "expected a string");
            clip.name = value.get<std::string>();
        } else if (key == "duration") {
            clip.duration = number(value, at);
        } else if (key == "loop") {
            if (!value.is_boolean()) fail(at, "expected true or false");
            clip.loop = value.get<bool>();
        } else if (key == "tracks") {
            if (!value.is_object()) fail(at, "tracks is an object of property: keys");
            static const std::vector<std::string> known{
                "x", "y", "rotation", "scaleX", "scaleY", "scale", "alpha", "fill", "picture"};
            for (auto& [property, keys] : value.items()) {
                const std::string tat = at + "/" + property;
                if (std::find(known.begin(), known.end(), property) == known.end())
                    fail(tat, "unknown animated property \"" + property + "\"");
                // An empty list is refused, so every track that gets stored has at least one key.
                if (!keys.is_array() || keys.empty()) fail(tat, "expected a list of [time, value]");
                AnimationTrack track{property, {}};
                for (std::size_t i = 0; i < keys.size(); ++i) {
                    const std::string kat = tat + "/" + std::to_string(i);
                    const json& k = keys[i];
                    if (!k.is_array() || k.size() != 2) fail(kat, "expected [time, value]");
                    // Keys stay in the order of the file. The value starts at 0 with no picture,
                    // and just one of the two is filled: the picture path for the "picture"
                    // property, the number for the others.
                    Keyframe frame{number(k[0], kat + "/0"), 0, {}};
                    if (property == "picture") {
                        if (!k[1].is_string()) fail(kat + "/1", "expected a picture path");
                        frame.picture = k[1].get<std::string>();
                    } else {
                        frame.value = number(k[1], kat + "/1");
                    }
                    track.keys.push_back(frame);
                }
                clip.tracks.push_back(std::move(track));
            }
        } else if (key == "events") {
            if (!value.is_array()) fail(at, "events is a list");
            for (std::size_t i = 0; i < value.size(); ++i) {
                const std::string eat = at + "/" + std::to_string(i);
                const json& e = value[i];
                // A time of -1 marks an event that gave none; the loop at the end of this function
                // replaces it. A bare string is the short form for such an event.
                AnimationEvent event{-1, {}};
                if (e.is_string()) {
                    event.operation = e.get<std::string>();
                } else if (e.is_object() && e.contains("operation") && e["operation"].is_string()) {
                    event.operation = e["operation"].get<std::string>();
                    if (e.contains("time")) event.time = number(e["time"], eat + "/time");
                    for (auto& [ek, ev] : e.items())
                        if (ek != "operation" && ek != "time")
                            fail(eat + "/" + ek, "unknown event field");
                } else {
                    fail(eat, "an event is an operation name or {\"time\", \"operation\"}");
                }
                clip.events.push_back(event);
            }
        } else {
            fail(at, "unknown clip field \"" + key + "\"");
        }
    }
    // Runs after all keys are read, so the outcome does not depend on whether "duration" is met
    // before "events". With a duration of 2, the event "open" gets time 2, and so does one written
    // with a time of -5.
    for (auto& e : clip.events)
        if (e.time < 0) e.time = clip.duration;  // events without a time happen at the end
}

// Overwrites just the settings the entry names; the rest keep what the component started with.
void parseEmitter(const json& j, const std::string& where, EmitterSettings& s) {
    if (!j.is_object()) fail(where, "emitter settings are an object");
    for (auto& [key, value] : j.items()) {
        const std::string at = where + "/" + key;
        if (key == "burst") {
            s.burst = wholeNumber(value, at);
        } else if (key == "rate")
            s.rate = number(value, at);
        else if (key == "duration")
            s.duration = number(value, at);
        else if (key == "lifetime")
            s.lifetime = number(value, at);
        else if (key == "speed")
            s.speed = number(value, at);
        else if (key == "spread")
            s.spread = number(value, at);
        else if (key == "direction")
            s.direction = number(value, at);
        else if (key == "gravity")
            s.gravity = number(value, at);
        else if (key == "size")
            s.size = number(value, at);
        else if (key == "picture") {
            if (!value.is_string()) fail(at, "expected a picture path");
            s.picture = value.get<std::string>();
        } else if (key == "colors") {
            if (!value.is_array()) fail(at, "expected a list of colours");
            // A list in the file replaces the component's colours instead of adding to them, so an
            // empty list leaves none.
            s.colors.clear();
            for (std::size_t i = 0; i < value.size(); ++i) {
                // Three or four parts: [1, 0.5, 0] becomes {1, 0.5, 0, 1}, opaque, since a missing
                // fourth part counts as 1.
                auto c = numbers(value[i], at + "/" + std::to_string(i), 3, 4);
                s.colors.push_back({c[0], c[1], c[2], c.size() > 3 ? c[3] : 1});
            }
        } else {
            fail(at, "unknown emitter field \"" + key + "\"");
        }
    }
}

// Sets a component's fields from its JSON entry and notes which keys it knew.
class FieldApplier : public Reflector {
  public:
    // Made for a single component and used within addComponent. It keeps references to the entry,
    // the build and the object, so all three must outlive it.
    FieldApplier(const json& entry, std::string where, Build& build, GameObject& object)
        : entry_(entry), where_(std::move(where)), build_(build), object_(object) {}

    // Starts with the two keys that addComponent handles itself. take adds each name the component
    // asks for, so after reflect this is the full list of keys the entry may have.
    std::vector<std::string> known{"type", "enabled"};

    // As in the other overloads, a key that is absent leaves v untouched, so the component's own
    // initial value is the default.
    void field(std::string_view name, bool& v) override {
        if (const json* j = take(name)) {
            if (!j->is_boolean()) fail(at(name), "expected true or false, found " + shown(*j));
            v = j->get<bool>();
        }
    }
    void field(std::string_view name, int& v) override {
        if (const json* j = take(name)) v = wholeNumber(*j, at(name));
    }
    void field(std::string_view name, float& v) override {
        if (const json* j = take(name)) v = number(*j, at(name));
    }
    void field(std::string_view name, std::string& v) override {
        if (const json* j = take(name)) {
            if (!j->is_string()) fail(at(name), "expected a string, found " + shown(*j));
            v = j->get<std::string>();
        }
    }
    void field(std::string_view name, Vec3& v) override {
        if (const json* j = take(name)) {
            auto n = numbers(*j, at(name), 2, 3);
            // Two numbers are enough for a flat scene: [10, 20] becomes {10, 20, 0}.
            v = {n[0], n[1], n.size() > 2 ? n[2] : 0};
        }
    }
    void field(std::string_view name, Vec2& v) override {
        if (const json* j = take(name)) {
            auto n = numbers(*j, at(name), 2, 2);
            v = {n[0], n[1]};
        }
    }
    void field(std::string_view name, Color& v) override {
        if (const json* j = take(name)) {
            auto n = numbers(*j, at(name), 3, 4);
            v = {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1};
        }
    }
    // The named object may stand later in the file, so its name is queued with the field's address
    // and v stays as it was until resolveAll.
    void field(std::string_view name, ObjectRef& v) override {
        if (const json* j = take(name)) {
            if (!j->is_string()) fail(at(name), "expected an object name, found " + shown(*j));
            build_.refs.push_back({&v, j->get<std::string>(), at(name)});
        }
    }
    void field(std::string_view name, std::vector<ObjectRef>& v) override {
        if (const json* j = take(name)) {
            if (!j->is_array()) fail(at(name), "expected a list of object names");
            // Sized once before any address is taken. Growing the list inside the loop could move
            // its elements and leave the queued pointers dangling.
            v.resize(j->size());
            for (std::size_t i = 0; i < j->size(); ++i) {
                const std::string where = at(name) + "/" + std::to_string(i);
                if (!(*j)[i].is_string()) fail(where, "expected an object name");
                build_.refs.push_back({&v[i], (*j)[i].get<std::string>(), where});
            }
        }
    }
    void field(std::string_view name, std::vector<std::string>& v) override {
        if (const json* j = take(name)) {
            if (!j->is_array()) fail(at(name), "expected a list of strings");
            // Cleared first, so the file's list replaces any strings the component set by default.
            v.clear();
            for (std::size_t i = 0; i < j->size(); ++i) {
                if (!(*j)[i].is_string())
                    fail(at(name) + "/" + std::to_string(i), "expected a string");
                v.push_back((*j)[i].get<std::string>());
            }
        }
    }
    void field(std::string_view name, std::vector<ButtonBinding>& v) override {
        if (const json* j = take(name)) {
            // A single binding may be written without a list. It is wrapped into a list of one,
            // and its place in messages then carries no index, so that the pointer matches what
            // the file really contains.
            const json list = j->is_object() ? json::array({*j}) : *j;
            if (!list.is_array()) fail(at(name), "expected a binding or a list of bindings");
            // The full size is set before the loop for the same reason as with object lists: the
            // address of v[i] is queued below.
            v.resize(list.size());
            for (std::size_t i = 0; i < list.size(); ++i) {
                const std::string where =
                    at(name) + (j->is_object() ? "" : "/" + std::to_string(i));
                const json& b = list[i];
                if (!b.is_object())
                    fail(where, "a binding is {\"target\", \"component\", \"operation\"}");
                for (auto& [k, val] : b.items()) {
                    if (k == "target" || k == "component" || k == "operation") {
                        if (!val.is_string()) fail(where + "/" + k, "expected a string");
                    } else if (k == "passSelf") {
                        if (!val.is_boolean()) fail(where + "/" + k, "expected true or false");
                    } else {
                        fail(where + "/" + k, "unknown binding field \"" + k + "\"");
                    }
                }
                // Checked after the types, so the get calls below find all three keys present and
                // holding strings.
                for (const char* required : {"target", "component", "operation"})
                    if (!b.contains(required))
                        fail(where, std::string("the binding needs \"") + required + "\"");
                v[i].component = b["component"].get<std::string>();
                v[i].operation = b["operation"].get<std::string>();
                // Left out, it means false. resolveAll compares it with whether the operation
                // takes an object, so a binding to one that does must say true.
                v[i].passSelf = b.value("passSelf", false);
                build_.bindings.push_back({&v[i], b["target"].get<std::string>(), where});
            }
        }
    }
    void field(std::string_view name, std::vector<AnimationClip>& v) override {
        if (const json* j = take(name)) {
            // Accepts one clip or a list, as bindings do, but an empty list fails here.
            const json list = j->is_object() ? json::array({*j}) : *j;
            if (!list.is_array() || list.empty())
                fail(at(name), "expected a clip or a list of clips");
            v.resize(list.size());
            for (std::size_t i = 0; i < list.size(); ++i) {
                // At -O3 GCC 12 falsely warns of overlapping copies inside "literal" +
                // std::string, a known false report of that compiler; nothing here overlaps.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
                const std::string where =
                    at(name) + (j->is_object() ? "" : "/" + std::to_string(i));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
                parseClip(list[i], where, v[i]);
                // parseClip stores events one for one in file order, so index e is also the
                // event's place in the JSON and can go into the message.
                for (std::size_t e = 0; e < v[i].events.size(); ++e)
                    build_.events.push_back({&object_, v[i].events[e].operation,
                                             where + "/events/" + std::to_string(e)});
            }
        }
    }
    void field(std::string_view name, EmitterSettings& v) override {
        if (const json* j = take(name)) parseEmitter(*j, at(name), v);
    }

  private:
    // Notes the name even when the entry lacks it: addComponent needs to know what the component
    // could have read, not just what it found. The pointer leads into the entry and is null when
    // the key is absent.
    const json* take(std::string_view name) {
        known.emplace_back(name);
        auto it = entry_.find(std::string(name));
        return it == entry_.end() ? nullptr : &*it;
    }
    std::string at(std::string_view name) const {
        return where_ + "/" + std::string(name);
    }
    const json& entry_;
    std::string where_;
    Build& build_;
    GameObject& object_;
};

// Shorthand keys for the engine's own components, in the order they are attached.
const std::vector<std::pair<std::string, std::string>>& shorthands() {
    // buildObject walks this list, not the keys of the JSON, so the order of attaching does not
    // depend on the file: an entry with "button" written before "image" still gets its Image
    // first.
    static const std::vector<std::pair<std::string, std::string>> list{
        {"image", "Image"},
        {"text", "Text"},
        {"button", "Button"},
        {"collider", "BoxCollider"},
        {"sound", "AudioSource"},
        {"animator", "Animator"},
        {"particles", "ParticleEmitter"}};
    return list;
}

// Creates the component, lets it pull its fields out of the entry through reflect, and attaches it
// once the whole entry has proved valid. The same function serves shorthand keys and entries of
// "components"; where tells them apart in messages.
void addComponent(Build& build, GameObject& object, const std::string& type, const json& entry,
                  const std::string& where) {
    auto component = build.registry.create(type);
    if (!component)
        fail(where + (entry.contains("type") ? "/type" : ""), "unknown component \"" + type + "\"");
    FieldApplier applier(entry, where, build, object);
    component->reflect(applier);
    // Must follow reflect, since applier.known is complete only then. Before it, every field of
    // the component would look unknown.
    for (auto& [key, value] : entry.items())
        if (std::find(applier.known.begin(), applier.known.end(), key) == applier.known.end())
            fail(where + "/" + key, "unknown field \"" + key + "\" of " + type);
    if (entry.contains("enabled")) {
        if (!entry["enabled"].is_boolean()) fail(where + "/enabled", "expected true or false");
        component->setEnabled(entry["enabled"].get<bool>());
    }
    object.attach(component);
}

// Builds one object and then its children. The entry must have been through expand: "use" and
// "vars" are not among the keys accepted here.
void buildObject(Build& build, const json& j, const std::string& where, GameObject* parent,
                 int depth) {
    if (!j.is_object()) fail(where, "an object entry is a JSON object");
    // Top-level objects have depth 1, so 32 levels pass and the 33rd fails. This bounds the
    // recursion.
    if (depth > scene_limits::kObjectDepth)
        fail(where, "objects nest deeper than " + std::to_string(scene_limits::kObjectDepth) +
                        " levels of children");
    // Counted before the comparison: object 10,000 is built and object 10,001 fails.
    if (++build.objects > scene_limits::kObjects)
        fail(where,
             "more than " + std::to_string(scene_limits::kObjects) + " objects in one scene");
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        fail(where, "every object needs a \"name\"");
    static const std::vector<std::string> objectKeys{"name",  "active", "position",   "rotation",
                                                     "scale", "size",   "components", "children"};
    // All keys are checked before createObject, so an entry with a misspelt key fails before its
    // object is made.
    for (auto& [key, value] : j.items()) {
        bool known = std::find(objectKeys.begin(), objectKeys.end(), key) != objectKeys.end();
        for (auto& [shortKey, type] : shorthands()) known = known || key == shortKey;
        if (!known) fail(where + "/" + key, "unknown object field \"" + key + "\"");
    }
    GameObject& o = build.world.createObject(j["name"].get<std::string>(), parent);
    const std::string path = o.path();
    // try_emplace keeps the entry already there. Parents are registered before their children and
    // siblings in file order, so a name used twice means the object met first on that walk.
    build.byName.try_emplace(o.name(), o.shared_from_this());
    build.byPath.try_emplace(path, o.shared_from_this());
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) fail(where + "/active", "expected true or false");
        o.setActive(j["active"].get<bool>());
    }
    if (j.contains("position")) {
        auto n = numbers(j["position"], where + "/position", 2, 3);
        o.setLocalPosition({n[0], n[1], n.size() > 2 ? n[2] : 0});
    }
    if (j.contains("rotation")) {
        auto n = numbers(j["rotation"], where + "/rotation", 1, 3);
        // One number turns the object about z: 45 becomes {0, 0, 45}. Two or three are taken as x,
        // y and z, so [45, 0] turns it about x instead.
        o.setLocalRotation(n.size() == 1 ? Vec3{0, 0, n[0]}
                                         : Vec3{n[0], n[1], n.size() > 2 ? n[2] : 0});
    }
    if (j.contains("scale")) {
        auto n = numbers(j["scale"], where + "/scale", 1, 3);
        // One number scales x and y alike: 2 becomes {2, 2, 1}. Here a missing z is 1, not 0 as
        // for position, because a scale of 0 would flatten that axis.
        o.setLocalScale(n.size() == 1 ? Vec3{n[0], n[0], 1}
                                      : Vec3{n[0], n[1], n.size() > 2 ? n[2] : 1});
    }
    if (j.contains("size")) {
        auto n = numbers(j["size"], where + "/size", 2, 2);
        o.setSize({n[0], n[1]});
    }
    for (auto& [shortKey, type] : shorthands()) {
        if (!j.contains(shortKey)) continue;
        const json& entry = j[shortKey];
        if (!entry.is_object()) fail(where + "/" + shortKey, "expected the settings of a " + type);
        addComponent(build, o, type, entry, where + "/" + shortKey);
    }
    if (j.contains("components")) {
        const json& list = j["components"];
        if (!list.is_array()) fail(where + "/components", "expected a list of components");
        // Attached after all the shorthand components, in the order of the list.
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = where + "/components/" + std::to_string(i);
            const json& entry = list[i];
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
                fail(at, "every component needs a \"type\"");
            addComponent(build, o, entry["type"].get<std::string>(), entry, at);
        }
    }
    // Children come last, when this object already has its transform and components.
    if (j.contains("children")) {
        const json& list = j["children"];
        if (!list.is_array()) fail(where + "/children", "expected a list of objects");
        for (std::size_t i = 0; i < list.size(); ++i)
            buildObject(build, list[i], where + "/children/" + std::to_string(i), &o, depth + 1);
    }
}

// Tries the full path, then the plain name, then the world. The file's own objects therefore win
// over a kept one of the same name, and an object the world finds but does not keep is not
// accepted. Null when nothing fits.
GameObject* resolve(Build& build, const std::string& name) {
    if (auto it = build.byPath.find(name); it != build.byPath.end()) return it->second.get();
    if (auto it = build.byName.find(name); it != build.byName.end()) return it->second.get();
    // Objects kept from earlier scenes can be referred to as well.
    GameObject* kept = build.world.findAny(name);
    return kept && kept->kept() ? kept : nullptr;
}

// Runs once after all objects are built, so references may point forwards, backwards or across
// branches. It fills the queued references and checks that each binding and clip event names an
// operation that can be called.
void resolveAll(Build& build) {
    for (auto& r : build.refs) {
        GameObject* o = resolve(build, r.name);
        if (!o) fail(r.where, "no object named \"" + r.name + "\" in this scene");
        *r.ref = ObjectRef(o->shared_from_this(), r.name);
    }
    for (auto& b : build.bindings) {
        GameObject* o = resolve(build, b.target);
        if (!o) fail(b.where + "/target", "no object named \"" + b.target + "\" in this scene");
        b.binding->target = ObjectRef(o->shared_from_this(), b.target);
        const std::string& type = b.binding->component;
        // Asked before looking at the target, so a misspelt type and a real type the target does
        // not carry give different messages.
        if (!build.registry.has(type))
            fail(b.where + "/component", "unknown component \"" + type + "\"");
        if (!o->findComponent(type))
            fail(b.where + "/component", "\"" + b.target + "\" carries no " + type);
        // The loop does not stop at a match: were an operation name registered more than once,
        // each entry would have to be public and agree with passSelf.
        bool found = false;
        for (const auto& op : build.registry.operationsOf(type)) {
            if (op.name != b.binding->operation) continue;
            found = true;
            if (op.visibility != Visibility::Public)
                fail(b.where + "/operation", type + "." + b.binding->operation + " is not public");
            if (op.takesObject != b.binding->passSelf)
                fail(b.where + "/passSelf",
                     type + "." + b.binding->operation +
                         (op.takesObject ? " takes the button" : " takes no argument"));
        }
        if (!found)
            fail(b.where + "/operation",
                 type + " has no operation \"" + b.binding->operation + "\"");
    }
    // Waits for the finished object because components can be attached after the one holding the
    // clip: "particles" follows "animator" in the shorthand order. An operation found on an
    // Animator alone does not count.
    for (auto& e : build.events) {
        bool found = false;
        for (auto& c : e.object->components())
            if (c->typeName() != "Animator" && c->hasOperation(e.operation)) found = true;
        if (!found)
            fail(e.where, "no component on \"" + e.object->name() + "\" has an operation \"" +
                              e.operation + "\"");
    }
}

// What expanding templates has cost so far, and which templates are being expanded: a file
// whose templates use themselves or multiply out of all proportion fails instead of growing.
struct Expansion {
    // A reference to the copy that expand makes, which must outlive this.
    const json& templates;
    // A stack of names, outermost first. A name is on it only while its template is being
    // expanded, so meeting it again means a cycle, while siblings may use the same template
    // freely.
    std::vector<std::string> using_;
    std::size_t cost = 0;

    // Called before the copy or replacement it pays for, so growth is refused before its memory is
    // taken. The cost only rises, and one Expansion serves the whole file.
    void spend(std::size_t amount, const std::string& where) {
        cost += amount;
        if (cost > scene_limits::kExpansion)
            fail(where, "templates expand to more than " +
                            std::to_string(scene_limits::kExpansion) +
                            " values and bytes of text; do they multiply each other?");
    }
};

// Values and bytes of text in a JSON value, without recursion (its depth is the file's).
std::size_t sizeOf(const json& root) {
    // {"name": "Ok"} counts 8: one for the object, four for the key, one for the string and two
    // for its text.
    std::size_t size = 0;
    std::vector<const json*> open{&root};
    while (!open.empty()) {
        const json* j = open.back();
        open.pop_back();
        ++size;
        if (j->is_string()) size += j->get_ref<const std::string&>().size();
        if (j->is_object())
            for (auto& [key, value] : j->items()) {
                size += key.size();
                open.push_back(&value);
            }
        else if (j->is_array())
            for (auto& value : *j) open.push_back(&value);
    }
    return size;
}

// Replaces each ${key} in the string values under j; the keys of objects are left alone. Variables
// are applied one after another in the map's sorted order, so text put in by an earlier one can
// still be filled by a later one: with a = "${b}" and b = "x", "${a}" ends as "x".
void substitute(json& j, const std::map<std::string, std::string>& vars, Expansion& x,
                const std::string& where) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        bool changed = false;
        for (auto& [k, v] : vars) {
            const std::string token = "${" + k + "}";
            // The search goes on behind the inserted text. Without that, a value containing its
            // own token would be replaced for ever.
            for (auto pos = s.find(token); pos != std::string::npos;
                 pos = s.find(token, pos + v.size())) {
                // Only growth is charged: a 20-byte name in place of the 7 bytes of "${name}"
                // costs 13. The comparison also keeps the unsigned subtraction from wrapping.
                if (v.size() > token.size()) x.spend(v.size() - token.size(), where);
                s.replace(pos, token.size(), v);
                changed = true;
            }
        }
        if (changed) j = std::move(s);
    } else if (j.is_array() || j.is_object()) {
        for (auto& child : j) substitute(child, vars, x, where);
    }
}

// Lays over on top of base, and over wins. Objects merge key by key: {"button": {"a": 1, "b": 2}}
// under {"button": {"b": 3}} keeps a and takes b = 3. "components" lists are joined, base's first.
// Anything else is replaced whole, so an object's own "children" or "position" displaces the
// template's.
json merge(json base, const json& over) {
    for (auto& [key, value] : over.items()) {
        if (key == "components" && base.contains(key) && base[key].is_array() && value.is_array()) {
            for (auto& c : value) base[key].push_back(c);
        } else if (base.contains(key) && base[key].is_object() && value.is_object()) {
            base[key] = merge(std::move(base[key]), value);
        } else {
            base[key] = value;
        }
    }
    return base;
}

// Expands one object entry where it stands: its template first, then its variables, then its
// children. Variables reach only the object's own entry, never its children.
void expandObject(json& j, Expansion& x, const std::string& where, int depth) {
    // Left as it is for buildObject, which refuses it with its place.
    if (!j.is_object()) return;
    // Checked here as well as in buildObject, since this recursion runs first.
    if (depth > scene_limits::kObjectDepth)
        fail(where, "objects nest deeper than " + std::to_string(scene_limits::kObjectDepth) +
                        " levels of children");
    const bool fromTemplate = j.contains("use");
    if (fromTemplate) {
        if (!j["use"].is_string()) fail(where + "/use", "expected a template name");
        const std::string name = j["use"].get<std::string>();
        if (!x.templates.is_object() || !x.templates.contains(name))
            fail(where + "/use", "no template named \"" + name + "\"");
        if (std::find(x.using_.begin(), x.using_.end(), name) != x.using_.end()) {
            std::string chain;
            for (const auto& t : x.using_) chain += t + " -> ";
            fail(where + "/use", "template \"" + name + "\" uses itself (" + chain + name + ")");
        }
        const json& chosen = x.templates[name];
        x.spend(sizeOf(chosen), where + "/use");
        // A copy, so that the template stays unexpanded for the next object that uses it.
        json base = chosen;
        x.using_.push_back(name);
        // The depth is passed on unchanged because the template takes the object's place and adds
        // no level. Faults inside it are reported under /templates, where they would have to be
        // corrected.
        expandObject(base, x, "/templates/" + name, depth);
        x.using_.pop_back();
        // Removed before merging; otherwise the key would survive into the result and buildObject
        // would refuse it.
        j.erase("use");
        j = merge(std::move(base), j);
    }
    std::map<std::string, std::string> vars;
    if (j.contains("vars")) {
        if (!j["vars"].is_object()) fail(where + "/vars", "vars is an object of strings");
        for (auto& [k, v] : j["vars"].items()) {
            if (!v.is_string()) fail(where + "/vars/" + k, "expected a string");
            vars[k] = v.get<std::string>();
        }
        j.erase("vars");
    }
    // A template with neither "use" nor "vars" skips this, so its tokens stay in place for the
    // object that uses it to fill. The object's own name is available as ${name} and takes
    // precedence over a variable called "name".
    if (fromTemplate || !vars.empty()) {
        if (j.contains("name") && j["name"].is_string())
            vars["name"] = j["name"].get<std::string>();
        // Set aside during the substitution and put back after it, which is what keeps the
        // variables away from them. Null means there were none.
        json children;
        if (j.contains("children")) {
            children = std::move(j["children"]);
            j.erase("children");
        }
        substitute(j, vars, x, where);
        if (!children.is_null()) j["children"] = std::move(children);
    }
    // Children that came from a template were expanded along with it and have no "use" or "vars"
    // left, so this second walk changes nothing in them. The object's own children get their
    // expansion here.
    if (j.contains("children") && j["children"].is_array()) {
        json& children = j["children"];
        for (std::size_t i = 0; i < children.size(); ++i)
            expandObject(children[i], x, where + "/children/" + std::to_string(i), depth + 1);
    }
}

}  // namespace

// Returns the scene with each entry of "objects" expanded and "templates" removed. Faults leave as
// LoadError, which loadText turns into its message.
json SceneLoader::expand(json scene) {
    // Copied out, so the templates stay put while the scene's objects are rewritten.
    const json templates = scene.contains("templates") ? scene["templates"] : json::object();
    Expansion x{templates, {}, 0};
    if (scene.contains("objects") && scene["objects"].is_array()) {
        json& objects = scene["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i)
            expandObject(objects[i], x, "/objects/" + std::to_string(i), 1);
    }
    scene.erase("templates");
    return scene;
}

// The result need not exist: when no root has the file, it is the path under the first root, so
// that the message about opening it shows where it was looked for.
std::filesystem::path SceneLoader::sceneFile(const std::string& sceneName) const {
    const std::string relative = "scenes/" + sceneName + ".json";
    if (auto found = assets_.resolve(relative)) return *found;
    return assets_.roots().empty() ? std::filesystem::path(relative)
                                   : assets_.roots().front() / relative;
}

std::string SceneLoader::load(World& world, const std::string& sceneName) const {
    // Scene names come from game code and the command line; keep them to plain names.
    if (sceneName.empty() || sceneName.find_first_of("/\\.") != std::string::npos)
        return "\"" + sceneName + "\": not a scene name";
    return loadFile(world, sceneFile(sceneName));
}

// The path becomes the label, and with it the key under which loadText keeps the expanded scene.
std::string SceneLoader::loadFile(World& world, const std::filesystem::path& file) const {
    BoundedRead read = readBoundedFile(file, scene_limits::kFileBytes, "a scene file");
    // Asked before ok, so that a file that cannot be opened gets its own wording.
    if (!read.opened) return file.string() + ": cannot open the scene file";
    if (!read.ok()) return file.string() + ": " + read.error;
    return loadText(world, read.bytes, file.string());
}

// Returns an empty string on success. The label opens every message and also names the kept
// expansion. The size is checked here too, because text can arrive without passing through
// loadFile.
std::string SceneLoader::loadText(World& world, const std::string& text,
                                  const std::string& label) const {
    if (text.size() > scene_limits::kFileBytes)
        return label + ": " + std::to_string(text.size()) + " bytes, more than the " +
               std::to_string(scene_limits::kFileBytes) + " a scene file may have";
    // A round comes back to the same scenes, from the same bytes: their parse and expansion
    // are kept from the last load that succeeded, and only the building is done again.
    const auto seen = expanded_.find(label);
    // The whole text is compared, not just the label, so an edited file is parsed afresh. The
    // pointer leads into expanded_, which is not written to while known is in use.
    const json* known =
        seen != expanded_.end() && seen->second.text == text ? &seen->second.expanded : nullptr;
    json scene;
    if (!known) {
        // Checked before parsing so that no part of the loader ever walks a deeper tree.
        if (auto deep = firstTooDeep(text, scene_limits::kJsonDepth))
            return label + ": " + lineAndColumn(text, *deep) + ": nested deeper than " +
                   std::to_string(scene_limits::kJsonDepth) + " levels";
        try {
            scene = json::parse(text);
        } catch (const json::exception&) {
            return label + ": " + parseFault(text);
        }
    }
    try {
        // A kept scene passed these checks when it was first loaded.
        if (!known) {
            if (!scene.is_object()) fail("", "a scene file is a JSON object");
            for (auto& [key, value] : scene.items())
                if (key != "scene" && key != "camera" && key != "objects" && key != "templates" &&
                    key != "comment")
                    fail("/" + key, "unknown scene field \"" + key + "\"");
            if (!scene.contains("objects") || !scene["objects"].is_array())
                fail("/objects", "a scene needs a list of \"objects\"");
            if (scene.contains("templates") && !scene["templates"].is_object())
                fail("/templates", "templates is an object of named object entries");
        }
        // Works for both sources because expand leaves "camera" alone. For a new scene this refers
        // to the variable that is moved from below, so it must not be read after that.
        const json& settings = known ? *known : scene;
        if (settings.contains("camera")) {
            const json& cam = settings.at("camera");
            if (!cam.is_object()) fail("/camera", "expected the camera settings");
            for (auto& [key, value] : cam.items()) {
                if (key == "halfHeight") {
                    const float h = number(value, "/camera/halfHeight");
                    // The camera is changed only after its height has passed both the range check
                    // and this one.
                    if (h <= 0) fail("/camera/halfHeight", "must be greater than 0");
                    world.camera().halfHeight = h;
                } else {
                    fail("/camera/" + key, "unknown camera field \"" + key + "\"");
                }
            }
        }
        json fresh;
        if (!known) fresh = expand(std::move(scene));
        const json& expanded = known ? *known : fresh;
        Build build{world, registry_, {}, {}, {}, {}, {}};
        const json& objects = expanded.at("objects");
        for (std::size_t i = 0; i < objects.size(); ++i)
            buildObject(build, objects[i], "/objects/" + std::to_string(i), nullptr, 1);
        resolveAll(build);
        // Comes last for two reasons: a load that failed is not kept, and the move empties fresh,
        // which expanded and objects refer to until here. Each label holds one text, so a newer
        // one replaces it.
        if (!known) expanded_[label] = Expanded{text, std::move(fresh)};
    } catch (const LoadError& e) {
        return label + ": " + (e.where.empty() ? "/" : e.where) + ": " + e.what;
    }
    return "";
}

}  // namespace engine
