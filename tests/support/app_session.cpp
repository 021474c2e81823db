#include "tests/support/app_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <regex>
#include <sstream>

#include "app/game_app.h"
#include "game/trust/gate.h"
#include "platform/backend/draw_list_builder.h"
#include "platform/i18n/tr.h"
#include "tests/support/game_world.h"

namespace testing_support {

namespace {

// A backend with nothing to show, whose pointer is the test's.
class FingerBackend : public engine::Backend {
  public:
    bool pollEvents(std::vector<engine::PointerEvent>& out) override {
        out.insert(out.end(), queue.begin(), queue.end());
        // Without this, the next poll would hand over the same presses again.
        queue.clear();
        return true;
    }
    void present(const engine::DrawList&) override {}
    bool showsLastFrame() const override { return !behind; }
    engine::AudioDevice& audio() override { return speaker; }

    std::vector<engine::PointerEvent> queue;
    bool behind = false;
    HeardAudio speaker;
};

}  // namespace

// The silent device gives out the voice numbers, and both maps of starts count by clip.
// heardStarts_ looks at the opening volume alone: a clip played at 0 and then raised to 0.5 has
// one start, no heard start and a loudest of 0.5.
HeardAudio::Voice HeardAudio::play(const std::string& clip, float volume, bool loop, bool stream) {
    const Voice v = silent_.play(clip, volume, loop, stream);
    voices_[v] = {clip, volume};
    ++starts_[clip];
    if (volume > 0) ++heardStarts_[clip];
    return v;
}

void HeardAudio::stop(Voice voice) {
    voices_.erase(voice);
    silent_.stop(voice);
}

void HeardAudio::setVolume(Voice voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.second = volume;
    silent_.setVolume(voice, volume);
}

// Gives -1 when no voice of the clip is playing, which keeps that apart from a voice playing at
// volume 0. A voice stays in voices_ until stop is called on it, so the device is asked whether it
// still plays.
float HeardAudio::loudest(const std::string& clip) const {
    float loudest = -1;
    for (const auto& [voice, heard] : voices_)
        if (heard.first == clip && silent_.isPlaying(voice))
            loudest = std::max(loudest, heard.second);
    return loudest;
}

int HeardAudio::starts(const std::string& clip) const {
    const auto it = starts_.find(clip);
    return it == starts_.end() ? 0 : it->second;
}

int HeardAudio::heardStarts(const std::string& clip) const {
    const auto it = heardStarts_.find(clip);
    return it == heardStarts_.end() ? 0 : it->second;
}

AppSession::AppSession(const std::filesystem::path& prefs, std::vector<std::string> args) {
    std::vector<std::string> all{"--headless", "--prefs", prefs.string()};
    all.insert(all.end(), args.begin(), args.end());
    app::PlatformSeams seams;
    // The seams hold this session's address, so it must stay where it is for as long as the run
    // lives.
    seams.traceSink = [this](const nlohmann::ordered_json& e) { events_.push_back(e); };
    seams.makeBackend = [this](const app::Options&, const engine::AssetPaths&, engine::Log&) {
        auto backend = std::make_unique<FingerBackend>();
        // These point into the backend, which moving the unique_ptr leaves in place; they last
        // only as long as the backend does.
        speaker_ = &backend->speaker;
        queue_ = &backend->queue;
        behind_ = &backend->behind;
        return std::unique_ptr<engine::Backend>(std::move(backend));
    };
    app::AppConfig config = app::gameConfig();
    // The layers over the game (adverts, hand, grown-ups' cards) keep their state shared, so a
    // copy of the overlay draws what the run's own would.
    overlay_ = [layers = config.layers](engine::DrawList& list) { layers.draw(list); };
    // config is given away here, so the overlay has to take its copy of the layers first.
    run_ = std::make_unique<app::AppRun>(all, std::move(config), std::move(seams));
    status_ = run_->start();
    EXPECT_FALSE(status_.has_value()) << "the game did not start";
}

AppSession::~AppSession() {
    if (!status_) run_->stop(0, {{"ev", "done"}, {"reason", "test over"}});
}

// Stops early when the run ends. The frame that ends it is not shown to watchFrames.
void AppSession::frames(int n) {
    for (int i = 0; i < n && !status_; ++i) {
        status_ = run_->frame(1.0 / 60.0);
        if (watchFrames && !status_) watchFrames(engine::buildDrawList(world(), overlay_));
    }
}

// Rounds to the nearest frame: 0.3 s is 18 frames, and 0.008 s is none.
void AppSession::seconds(double s) {
    frames(static_cast<int>(s * 60.0 + 0.5));
}

void AppSession::holdFramesBack(bool held) {
    *behind_ = held;
}

void AppSession::tapAt(engine::Vec2 at) {
    pressAt(at);
    releaseAt(at);
}

void AppSession::pressAt(engine::Vec2 at) {
    queue_->push_back({engine::PointerEvent::Type::Down, at.x, at.y});
    frames(1);
}

void AppSession::releaseAt(engine::Vec2 at) {
    queue_->push_back({engine::PointerEvent::Type::Up, at.x, at.y});
    frames(1);
}

engine::Vec2 AppSession::pointOf(const std::string& name) const {
    return canvasPointOf(*run_->world(), name);
}

std::vector<engine::TraceEvent> AppSession::events(const std::string& kind) const {
    std::vector<engine::TraceEvent> out;
    for (const auto& e : events_)
        if (e.value("ev", "") == kind) out.push_back(e);
    return out;
}

// skip counts events of this kind alone, so a count(kind) taken earlier leaves just those that
// came since.
std::vector<engine::TraceEvent> AppSession::eventsAfter(const std::string& kind,
                                                        std::size_t skip) const {
    std::vector<engine::TraceEvent> out;
    std::size_t seen = 0;
    for (const auto& e : events_)
        if (e.value("ev", "") == kind && seen++ >= skip) out.push_back(e);
    return out;
}

std::size_t AppSession::count(const std::string& kind) const {
    std::size_t n = 0;
    for (const auto& e : events_)
        if (e.value("ev", "") == kind) ++n;
    return n;
}

// Points into events_ rather than at a copy, so read it before running frames that may add to the
// list; null when there is no such event.
const engine::TraceEvent* AppSession::last(const std::string& kind) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->value("ev", "") == kind) return &*it;
    return nullptr;
}

// Turns the sentence into a regular expression with one capture for each place, then puts each
// captured number where its place belongs. A translation may name {second} before {first}: order
// then begins 1, 0, and the first capture lands in digits[1]. The result is empty when the
// question does not fit or a word is no known number.
std::vector<int> digitsAskedFor(const std::string& question) {
    // Read as a grown-up reads it, in the shown language: the sentence around the four places
    // and the numbers' words both come from the catalogue.
    const std::string sentence = engine::tr("Tap {first}, {second}, {third}, {fourth}");
    static const std::vector<std::string> places{"{first}", "{second}", "{third}", "{fourth}"};
    std::string pattern;
    std::vector<std::size_t> order;  // the answer's place of each capture
    for (std::size_t at = 0; at < sentence.size();) {
        // Finds the nearest place still ahead. With none left, next stays npos, and substr takes
        // the rest of the sentence as the closing literal.
        std::size_t next = std::string::npos, which = 0;
        for (std::size_t p = 0; p < places.size(); ++p) {
            const std::size_t found = sentence.find(places[p], at);
            if (found < next) next = found, which = p;
        }
        const std::string literal = sentence.substr(at, next - at);
        for (char c : literal) {
            if (std::strchr("\\^$.|?*+()[]{}", c)) pattern += '\\';
            pattern += c;
        }
        if (next == std::string::npos) break;
        pattern += "(.+?)";
        order.push_back(which);
        at = next + places[which].size();
    }
    std::smatch match;
    if (order.size() != 4 || !std::regex_match(question, match, std::regex(pattern))) return {};
    static const char* const english[] = {"one", "two",   "three", "four", "five",
                                          "six", "seven", "eight", "nine"};
    std::vector<int> digits(4, 0);
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (int d = 1; d <= 9; ++d) {
            // A number the catalogue has no word for is matched by its English one.
            const auto word = engine::shownCatalogue().find("number", std::to_string(d));
            if (match[i + 1].str() == (word ? std::string(*word) : english[d - 1]))
                digits[order[i]] = d;
        }
        if (digits[order[i]] == 0) return {};
    }
    return digits;
}

// Needs the latest gate event to be the one that showed the question. A wrong answer taps two
// right digits and a wrong third, then leaves the fourth untapped.
void AppSession::answerGate(bool right) {
    const engine::TraceEvent* shown = last("gate");
    ASSERT_TRUE(shown && (*shown)["action"] == "shown") << "no gate on screen";
    const std::vector<int> digits = digitsAskedFor((*shown)["question"].get<std::string>());
    ASSERT_EQ(digits.size(), static_cast<std::size_t>(game::trust::Gate::kDigits));
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The wrong digit is the next one round, so it differs from the right one and stays within
        // 1 to 9: 4 becomes 5, and 9 becomes 1.
        const int digit = right || i < 2 ? digits[i] : digits[i] % 9 + 1;
        tapAt(game::trust::Gate::keyCentre(digit));
        seconds(0.3);  // a grown-up reads on between numbers
        if (!right && i == 2) return;
    }
}

}  // namespace testing_support
