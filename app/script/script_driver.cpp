/*
 * Turns a script into pointer and key events, one game frame at a time. The text is first parsed
 * into lines and checked, so that later steps can index and convert arguments without testing them
 * again. While running, nextFrame hands out queued frames; once the queue is empty, advance
 * executes commands until one queues a frame, a check fails or the script ends. Object names are
 * therefore looked up when a command's turn comes, in the world as it is then. The caller collects
 * keys and screenshot requests after each nextFrame, since both wait in members until taken.
 */
#include "app/script/script_driver.h"

#include <cmath>
#include <sstream>
#include <system_error>

#include "app/script/script_text.h"
#include "game/guide/move_frames.h"
#include "game/guide/next_move.h"
#include "game/state/general_script.h"
#include "platform/content/bounded_file.h"
#include "platform/device/log.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace app {

using engine::PointerEvent;
using engine::Vec2;

namespace {
struct Arity {
    const char* command;
    int min, max;  // words after the command; -1: any text
};
// The commands parse accepts. A new one needs a row here and a branch in execute: with the row
// alone it would pass parsing and then do nothing.
constexpr Arity kCommands[] = {
    {"wait", 1, 1},          {"tap", 1, 1},
    {"press", 1, 1},         {"press-at", 2, 2},
    {"move-to", 1, 2},       {"release", 0, 0},
    {"drag", 2, 2},          {"hold", 2, 2},
    {"expect-active", 1, 1}, {"expect-inactive", 1, 1},
    {"expect-state", 1, -1}, {"expect-log", 1, -1},
    {"dump", 1, 1},          {"screenshot", 1, 1},
    {"key", 1, 1},
};

// The whole word must be a finite number: "3s" fails because stod stops after one character, "inf"
// and "nan" fail the finite test, and what stod throws for "abc" or an overflow becomes false.
bool number(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// A day of game time: longer than any run anyone waits for, short enough to count in frames.
constexpr double kMaxSeconds = 86'400;
// A script is a few hundred lines; one this size is not a script, and /dev/zero never ends.
constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;
// Canvas pixels; far outside the 1334 x 750 canvas, and still a float.
constexpr double kMaxPixels = 1e6;

// Both ends are allowed. The upper limit gives 86,400 * 60 = 5,184,000 frames, which fits even a
// 32-bit long.
bool seconds(const std::string& s, double& out) {
    return number(s, out) && out >= 0 && out <= kMaxSeconds;
}

bool pixels(const std::string& s, double& out) {
    return number(s, out) && std::abs(out) <= kMaxPixels;
}

// Sixty frames to the second, rounded to the nearest: 0.5 gives 30, 0.01 gives 1 and 0.008 gives
// 0.
long framesFor(double s) {
    return std::lround(s * 60.0);
}

nlohmann::json vec(engine::Vec3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}
}  // namespace

bool ScriptDriver::readFile(const std::string& file, std::string& text, std::string& error) {
    std::error_code ec;
    // With an error code the lookup does not throw. A missing file counts as no folder here and
    // gets its message from the read below.
    if (std::filesystem::is_directory(file, ec)) {
        error = file + ": a folder, not a script";
        return false;
    }
    engine::BoundedRead read = engine::readBoundedFile(file, kMaxScriptBytes, "a script");
    if (!read.ok()) {
        error = file + (read.opened ? ": " : ": cannot read the script: ") + read.error;
        return false;
    }
    text = std::move(read.bytes);
    return true;
}

// Stops at the first bad line. The lines before it are already in `out` by then, so the caller
// must go by the return value.
bool ScriptDriver::parse(const std::string& text, const std::string& label,
                         std::vector<ScriptLine>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string at = label + ":" + std::to_string(lineNo) + ": ";
        // Comments are cut before the check for invisible characters, so a pasted non-breaking
        // space is harmless after a '#'. It also means that no object name or text can contain a
        // '#'.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        if (auto problem = invisibleProblem(raw)) {
            error = at + *problem;
            return false;
        }
        std::istringstream words(raw);
        ScriptLine line;
        line.number = lineNo;
        // A blank or comment-only line yields no command, but it has been counted, so the numbers
        // in messages match the file.
        if (!(words >> line.command)) continue;
        std::getline(words, line.rest);
        line.rest.erase(0, line.rest.find_first_not_of(" \t"));
        // The '\r' goes too, for files with Windows line ends. If nothing but blanks is left, the
        // search returns npos, and npos + 1 wraps to 0, which empties the text.
        line.rest.erase(line.rest.find_last_not_of(" \t\r") + 1);
        std::istringstream args(line.rest);
        for (std::string a; args >> a;) line.args.push_back(a);
        const Arity* arity = nullptr;
        for (const auto& c : kCommands)
            if (line.command == c.command) arity = &c;
        if (!arity) {
            error = at + "unknown command '" + line.command + "'";
            return false;
        }
        const int n = static_cast<int>(line.args.size());
        // This must come before the checks below, which index the arguments without looking at how
        // many there are.
        if (n < arity->min || (arity->max >= 0 && n > arity->max)) {
            error = at + "'" + line.command + "' takes " +
                    (arity->max < 0 ? "at least " + std::to_string(arity->min)
                     : arity->min == arity->max
                         ? std::to_string(arity->min)
                         : std::to_string(arity->min) + " or " + std::to_string(arity->max)) +
                    " argument(s)";
            return false;
        }
        double value = 0;
        // Only two commands take a time: `wait` as its first argument, `hold` as its second, after
        // the name.
        const std::string* duration = line.command == "wait"   ? &line.args[0]
                                      : line.command == "hold" ? &line.args[1]
                                                               : nullptr;
        if (duration && !seconds(*duration, value)) {
            error = at + "'" + line.command + "' needs seconds from 0 to " +
                    std::to_string(static_cast<long>(kMaxSeconds)) + ", got '" + *duration + "'";
            return false;
        }
        // With one argument `move-to` takes an object's name, even if that looks like a number;
        // only two arguments make it a point.
        const bool point =
            line.command == "press-at" || (line.command == "move-to" && line.args.size() == 2);
        if (point && !(pixels(line.args[0], value) && pixels(line.args[1], value))) {
            error = at + "'" + line.command + "' needs X and Y in canvas pixels, got '" +
                    line.rest + "'";
            return false;
        }
        engine::KeyEvent::Key key;
        if (line.command == "key" && !engine::keyFromName(line.args[0], key)) {
            error = at + "'key' knows space, enter, tab, escape, left, right, up and down, got '" +
                    line.args[0] + "'";
            return false;
        }
        out.push_back(std::move(line));
    }
    return true;
}

ScriptDriver::ScriptDriver(std::vector<ScriptLine> lines, std::string label)
    : lines_(std::move(lines)), label_(std::move(label)) {}

std::vector<engine::KeyEvent> ScriptDriver::takeKeys() {
    auto out = std::move(keys_);
    keys_.clear();
    return out;
}

std::vector<std::string> ScriptDriver::takeScreenshotRequests() {
    auto out = std::move(screenshots_);
    screenshots_.clear();
    return out;
}

// Returns false every time, so that a check can fail and leave in one statement. The Failed state
// is final: nextFrame gives no more events after it.
bool ScriptDriver::failAt(const ScriptLine& line, const std::string& why) {
    state_ = State::Failed;
    summary_ = label_ + ":" + std::to_string(line.number) + ": " + line.command +
               (line.rest.empty() ? "" : " " + line.rest) + ": " + why;
    return false;
}

bool ScriptDriver::pointOf(const ScriptLine& line, engine::World& world, const std::string& name,
                           Vec2& at) {
    if (game::guide::pressPointOf(world, name, at)) return true;
    return failAt(line, "no active object named \"" + name + "\"");
}

// Either queues frames or acts at once. Expectations, `dump` and `screenshot` queue nothing, so
// several in a row run within the same nextFrame call, against the same state of the world.
bool ScriptDriver::execute(const ScriptLine& line, engine::World& world) {
    const auto& c = line.command;
    const auto& a = line.args;
    auto frame = [&](std::vector<PointerEvent> events) {
        frames_.push_back({std::move(events), 1, {}});
    };
    // Quiet frames are counted, not listed: a long wait costs no more than a short one.
    auto quiet = [&](long count) {
        if (count > 0) frames_.push_back({{}, count, {}});
    };
    if (c == "wait") {
        double s = 0;
        number(a[0], s);
        quiet(framesFor(s));
    } else if (c == "tap" || c == "press" || c == "hold") {
        Vec2 at;
        if (!pointOf(line, world, a[0], at)) return false;
        // Remembered for a later `release`, which names no place of its own.
        pointer_ = at;
        frame({{PointerEvent::Type::Down, at.x, at.y}});
        if (c == "tap") frame({{PointerEvent::Type::Up, at.x, at.y}});
        if (c == "hold") {
            double s = 0;
            number(a[1], s);
            // The Down frame is the first of the hold, hence one less: 0.5 seconds is 30 frames,
            // so Down, 29 quiet ones, then Up. For 0 seconds the count is -1, nothing is added,
            // and the hold equals a tap.
            quiet(framesFor(s) - 1);
            frame({{PointerEvent::Type::Up, at.x, at.y}});
        }
    } else if (c == "press-at" || c == "move-to") {
        Vec2 at;
        if (a.size() == 2) {
            double x = 0, y = 0;  // checked when the script was read
            pixels(a[0], x);
            pixels(a[1], y);
            at = {static_cast<float>(x), static_cast<float>(y)};
        } else if (!pointOf(line, world, a[0], at)) {
            return false;
        }
        pointer_ = at;
        frame(
            {{c == "press-at" ? PointerEvent::Type::Down : PointerEvent::Type::Move, at.x, at.y}});
    } else if (c == "release") {
        frame({{PointerEvent::Type::Up, pointer_.x, pointer_.y}});
    } else if (c == "drag") {
        Vec2 from, to;
        // Both ends are found before anything is queued, so a missing target fails the command
        // without leaving the pointer pressed.
        if (!pointOf(line, world, a[0], from) || !pointOf(line, world, a[1], to)) return false;
        // A child's drag takes a few frames, not one jump.
        constexpr game::guide::Pace kScriptPace{12, false, 0, 1};
        game::guide::Move move;
        move.gesture = game::guide::Gesture::Drag;
        for (auto& events : game::guide::pointerFrames(move, from, to, kScriptPace))
            frame(std::move(events));
        pointer_ = to;
    } else if (c == "expect-active" || c == "expect-inactive") {
        const bool want = c == "expect-active";
        const bool active = world.tryFind(a[0]) != nullptr;
        if (active != want)
            return failAt(line, want ? "no active object named \"" + a[0] + "\""
                                     : "\"" + a[0] + "\" is active");
    } else if (c == "expect-state") {
        const auto value = game::gameState(world).valueOf(a[0]);
        if (!value) return failAt(line, "no game-state field \"" + a[0] + "\"");
        // Takes the value from the raw text, not from the split words, so its inner spaces
        // survive: "place  big room" compares with "big room". A field name alone expects an empty
        // string.
        const std::string wanted =
            line.rest.size() > a[0].size()
                ? line.rest.substr(line.rest.find_first_not_of(" \t", a[0].size()))
                : "";
        // Compared as text: a string without its quotes, null as "none", and the rest as JSON
        // writes it, such as true or 3.
        const std::string actual = value->is_string() ? value->get<std::string>()
                                   : value->is_null() ? "none"
                                                      : value->dump();
        if (actual != wanted) return failAt(line, "the field is \"" + actual + "\"");
    } else if (c == "expect-log") {
        if (!world.log().contains(line.rest)) return failAt(line, "no log line contains that text");
    } else if (c == "dump") {
        engine::GameObject* o = world.findAny(a[0]);
        if (!o) return failAt(line, "no object named \"" + a[0] + "\"");
        engine::TraceEvent ev{{"ev", "dump"},
                              {"object", o->name()},
                              {"active", o->activeInHierarchy()},
                              {"activeSelf", o->activeSelf()},
                              {"position", vec(o->position())},
                              {"localPosition", vec(o->localPosition())},
                              {"localScale", vec(o->localScale())}};
        nlohmann::ordered_json components = nlohmann::ordered_json::array();
        for (auto& comp : o->components()) {
            // A destroyed component can still be in the object's list, and is left out of the
            // event.
            if (comp->destroyed()) continue;
            nlohmann::ordered_json entry{{"type", comp->typeName()}, {"enabled", comp->enabled()}};
            if (auto* img = dynamic_cast<engine::Image*>(comp.get())) {
                entry["alpha"] = img->color.a;
                entry["fill"] = img->fill;
                entry["picture"] = img->picture;
            }
            components.push_back(entry);
        }
        ev["components"] = components;
        world.trace(ev);
    } else if (c == "key") {
        engine::KeyEvent::Key key;
        engine::keyFromName(a[0], key);  // checked when the script was read
        // Press and release go in separate frames, so the game has one whole frame with the key
        // down.
        frames_.push_back({{}, 1, {{key, true}}});
        frames_.push_back({{}, 1, {{key, false}}});
    } else if (c == "screenshot") {
        // No frame is queued for this, so the request goes out together with the first frame of
        // the next command that has one. In "wait 1, screenshot a, tap b" that is the frame of the
        // tap's Down.
        screenshots_.push_back(a[0]);
    }
    return true;
}

bool ScriptDriver::advance(engine::World& world) {
    // Commands run only when the queue is empty, so a check after a `wait` sees the world after
    // all the waited frames but the one now being asked for. The index moves on before the command
    // runs.
    while (frames_.empty() && next_ < lines_.size())
        if (!execute(lines_[next_++], world)) return false;
    return true;
}

std::vector<PointerEvent> ScriptDriver::nextFrame(engine::World& world) {
    if (state_ != State::Running) return {};
    if (!advance(world)) return {};
    if (frames_.empty()) {
        // Reached only on the call after the last frame was handed out, once the closing checks
        // have passed. An empty script is done on the first call.
        state_ = State::Done;
        summary_ = "all " + std::to_string(lines_.size()) + " script commands done";
        return {};
    }
    Frame& next = frames_.front();
    // A counted frame stays at the front until its last use: `wait 1` queues one entry of 60,
    // which is counted down 59 times and removed on the 60th call.
    if (next.repeat > 1) {
        --next.repeat;
        return next.events;
    }
    // Replaces whatever was there, so keys not taken after the previous call are lost.
    keys_ = std::move(next.keys);
    auto events = std::move(next.events);
    frames_.pop_front();
    // Checks at the end of the script run after its last frame.
    return events;
}

}  // namespace app
