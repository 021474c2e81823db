#include "game/trust/gate.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include "game/trust/card_drawing.h"
#include "platform/device/int_store.h"
#include "platform/i18n/placeholders.h"
#include "platform/i18n/tr.h"
#include "platform/scene/world.h"

namespace game::trust {

namespace {

constexpr float kCardX = 667, kCardY = 375, kCardW = 860, kCardH = 660;
constexpr float kKey = 116, kKeyGap = 18;
constexpr float kFirstKeyRowY = 350;
constexpr const char* kCardPicture = "pictures/gate_card.svg";
constexpr const char* kKeyPicture = "pictures/gate_key.svg";
constexpr const char* kSlotPicture = "pictures/gate_slot.svg";
constexpr const char* kSlotFilledPicture = "pictures/gate_slot_filled.svg";
constexpr float kSlot = 52;

// The English words, for a run whose catalogue could not be read. Every catalogue, English's
// too, carries the numbers in its language's words, made from ICU's rules at build time.
const char* const kWords[] = {"",     "one", "two",   "three", "four",
                              "five", "six", "seven", "eight", "nine"};

std::string numberWord(int digit) {
    const auto word = engine::shownCatalogue().find("number", std::to_string(digit));
    return word ? std::string(*word) : kWords[digit];
}

}  // namespace

using card::picture;
using card::words;

// Lays the digits out three to a row from the top left. For 7, i is 6, so column is -1 and row is
// 2, which gives x = 667 - 134 = 533 and y = 350 + 268 = 618.
engine::Vec2 Gate::keyCentre(int digit) {
    const int i = digit - 1;
    const auto column = static_cast<float>(i % 3 - 1), row = static_cast<float>(i / 3);
    return {kCardX + column * (kKey + kKeyGap), kFirstKeyRowY + row * (kKey + kKeyGap)};
}

Gate::Clock Gate::deviceClock() {
    return [] {
        using namespace std::chrono;
        constexpr seconds kStartOf2026{1767225600};
        return duration<double>(system_clock::now().time_since_epoch() - kStartOf2026).count();
    };
}

double Gate::now(const engine::World& world) const {
    return clock_ ? clock_() : world.time();
}

void Gate::restoreRest(const engine::World& world) {
    if (restored_ || !world.hasStore()) return;
    restored_ = true;
    const std::optional<int> end = world.store().get(kGateRestKey);
    if (!end) return;
    shutUntil_ = *end;
    const double left = shutUntil_ - now(world);
    // The rest left must be part of one of 10, 20, 40, ... s; the next is at least twice that.
    double was = kFirstWaitSeconds;
    while (was < left && was < kLongestWaitSeconds) was *= 2;
    if (left > 0) nextWait_ = std::min(was * 2, kLongestWaitSeconds);
}

void Gate::keepRest(const engine::World& world) const {
    if (!world.hasStore()) return;
    constexpr double kLow = std::numeric_limits<int>::min(),
                     kHigh = std::numeric_limits<int>::max();
    world.store().set(kGateRestKey,
                      static_cast<int>(std::clamp(std::ceil(shutUntil_), kLow, kHigh)));
}

void Gate::ask(const engine::World& world, const std::string& forWhat,
               std::function<void()> passed) {
    if (showing()) return;
    forWhat_ = forWhat;
    restoreRest(world);
    const double t = now(world);
    now_ = t;
    // A clock set back, or an end no rest of ours could have left, never shuts a grown-up out
    // for longer than the longest rest from now.
    if (shutUntil_ - t > kLongestWaitSeconds) {
        shutUntil_ = t + kLongestWaitSeconds;
        keepRest(world);
    }
    if (t < shutUntil_) {
        state_ = State::Resting;
        passed_ = nullptr;
        world.trace({{"ev", "gate"},
                     {"action", "resting"},
                     {"for", forWhat_},
                     {"seconds_left", std::ceil(shutUntil_ - t)}});
        return;
    }
    state_ = State::Asking;
    passed_ = std::move(passed);
    answer_.clear();
    std::uniform_int_distribution<int> digit(1, 9);
    static_assert(kDigits == 4, "the question has four places");
    for (int i = 0; i < kDigits; ++i) answer_.push_back(digit(random_));
    // Translators: the four places are number words ("four, nine, seven, nine"), each one to be
    // tapped on a keypad of the digits 1 to 9, in this order.
    question_ = engine::fillIn(engine::tr("Tap {first}, {second}, {third}, {fourth}"),
                               {{"first", numberWord(answer_[0])},
                                {"second", numberWord(answer_[1])},
                                {"third", numberWord(answer_[2])},
                                {"fourth", numberWord(answer_[3])}});
    entered_ = 0;
    downKey_ = -1;
    // Where each number is, so that a test can play the grown-up who reads the question.
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (int d = 1; d <= 9; ++d) keys.push_back({keyCentre(d).x, keyCentre(d).y});
    world.trace({{"ev", "gate"},
                 {"action", "shown"},
                 {"for", forWhat_},
                 {"question", question_},
                 {"keys", keys}});
}

bool Gate::onCard(float x, float y) const {
    return std::abs(x - kCardX) <= kCardW / 2 && std::abs(y - kCardY) <= kCardH / 2;
}

int Gate::keyAt(float x, float y) const {
    for (int d = 1; d <= 9; ++d) {
        const engine::Vec2 c = keyCentre(d);
        if (std::abs(x - c.x) <= kKey / 2 && std::abs(y - c.y) <= kKey / 2) return d;
    }
    return 0;
}

void Gate::beforeFrame(const engine::World& world, std::vector<engine::PointerEvent>& events) {
    now_ = now(world);
    if (!showing()) return;
    for (const engine::PointerEvent& e : events) {
        if (!showing()) break;  // what follows the closing tap in this frame is lost, not passed on
        if (e.type == engine::PointerEvent::Type::Down) {
            downKey_ = onCard(e.x, e.y) ? keyAt(e.x, e.y) : -1;
        } else if (e.type == engine::PointerEvent::Type::Up) {
            const int upKey = onCard(e.x, e.y) ? keyAt(e.x, e.y) : -1;
            if (state_ == State::Resting) {
                close(world, "closed", "resting");
            } else if (downKey_ == -1 && upKey == -1) {
                close(world, "failed", "tap outside");
            } else if (downKey_ > 0 && downKey_ == upKey) {
                press(world, upKey);
            }
            downKey_ = -1;
        }
    }
    // The game under the card hears nothing while it is up, nor the tap that closed it.
    events.clear();
}

void Gate::press(const engine::World& world, int digit) {
    if (digit != answer_[static_cast<std::size_t>(entered_)]) {
        shutUntil_ = now(world) + nextWait_;
        nextWait_ = std::min(nextWait_ * 2, kLongestWaitSeconds);
        keepRest(world);
        close(world, "failed", "wrong answer");
        return;
    }
    if (++entered_ < kDigits) return;
    nextWait_ = kFirstWaitSeconds;
    auto passed = std::move(passed_);
    close(world, "passed", nullptr);
    if (passed) passed();
}

void Gate::close(const engine::World& world, const char* action, const char* reason) {
    state_ = State::Closed;
    passed_ = nullptr;
    nlohmann::ordered_json e{{"ev", "gate"}, {"action", action}, {"for", forWhat_}};
    if (reason) e["reason"] = reason;
    world.trace(std::move(e));
}

void Gate::draw(engine::DrawList& list) const {
    if (!showing()) return;
    card::dimScreen(list);
    picture(list, kCardX, kCardY, kCardW, kCardH, kCardPicture);
    const float top = kCardY - kCardH / 2;
    words(list, kCardX, top + 70, 700, 70, engine::tr("For grown-ups"), 50);
    if (state_ == State::Resting) {
        // Whole seconds, counted down to 1 while the card is up.
        const auto left = static_cast<int>(std::max(1.0, std::ceil(shutUntil_ - now_)));
        // Translators: {seconds} is a whole number of seconds, from 300 down to 1; "s" is the
        // short sign for seconds, so that no plural is needed.
        words(list, kCardX, kCardY, 700, 200,
              engine::fillIn(engine::tr("Not quite. Please try again in {seconds} s.\nTap "
                                        "anywhere to go back."),
                             {{"seconds", std::to_string(left)}}),
              38);
        return;
    }
    // Low enough under the header that marks above the letters (Hindi's vowel signs, Arabic's
    // hamza) clear its border.
    words(list, kCardX, top + 148, 760, 60, question_, 42);
    // The places fill in the language's reading order; the keypad keeps the order of a phone's,
    // which is the same in every language.
    const float reading = card::mirrored() ? -1 : 1;
    for (int i = 0; i < kDigits; ++i)
        picture(list, kCardX + reading * (static_cast<float>(i) - 1.5f) * (kSlot + 22), top + 210,
                kSlot, kSlot, i < entered_ ? kSlotFilledPicture : kSlotPicture);
    for (int d = 1; d <= 9; ++d) {
        const engine::Vec2 c = keyCentre(d);
        picture(list, c.x, c.y, kKey, kKey, kKeyPicture);
        words(list, c.x, c.y + 2, kKey, kKey, std::to_string(d), 60);
    }
}

std::vector<engine::PictureUse> Gate::pictures() {
    return {{kCardPicture, kCardW, kCardH},
            {kKeyPicture, kKey, kKey},
            {kSlotPicture, kSlot, kSlot},
            {kSlotFilledPicture, kSlot, kSlot}};
}

}  // namespace game::trust
