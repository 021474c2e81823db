#pragma once
// The whole game as the executable assembles it (its scenes, adverts, helping hand and
// grown-ups' gate), run headless in this process, with a finger on the screen and an ear on the
// speaker. Tests play it as a child or a grown-up would: by taps at canvas points.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "platform/audio/silent_audio.h"
#include "platform/scene/world.h"

namespace testing_support {

// What the speaker plays: every voice with its clip and the volume it is heard at.
class HeardAudio : public engine::AudioDevice {
  public:
    Voice play(const std::string& clip, float volume, bool loop, bool stream) override;
    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const override { return silent_.isPlaying(voice); }
    void setVolume(Voice voice, float volume) override;
    void advance(double seconds) override { silent_.advance(seconds); }

    // The loudest playing voice of the clip; -1 when none plays.
    float loudest(const std::string& clip) const;
    // How many voices of the clip started while heard at a volume above 0.
    int heardStarts(const std::string& clip) const;
    int starts(const std::string& clip) const;

  private:
    engine::SilentAudio silent_;
    std::map<Voice, std::pair<std::string, float>> voices_;
    std::map<std::string, int> heardStarts_, starts_;
};

class AppSession {
  public:
    // `args` come after "--headless" and "--prefs FILE".
    AppSession(const std::filesystem::path& prefs, std::vector<std::string> args);
    ~AppSession();

    engine::World& world() { return *run_->world(); }
    HeardAudio& speaker() { return *speaker_; }
    bool over() const { return status_.has_value(); }

    void frames(int n);
    void seconds(double s);
    void tapAt(engine::Vec2 at);
    // A finger put down, and lifted, each with a frame of its own.
    void pressAt(engine::Vec2 at);
    void releaseAt(engine::Vec2 at);
    // The screen keeps showing the frame it shows now, as a page does while a frame's pictures
    // or fonts are on their way, until told otherwise.
    void holdFramesBack(bool held);
    // Where the named active object is on the canvas (its collider's centre, or its own).
    engine::Vec2 pointOf(const std::string& name) const;
    void tap(const std::string& name) { tapAt(pointOf(name)); }

    std::vector<engine::TraceEvent> events(const std::string& kind) const;
    // The events of the kind after the first `skip` of them, and how many there are: a test that
    // taps hundreds of times asks only for what its tap added.
    std::vector<engine::TraceEvent> eventsAfter(const std::string& kind, std::size_t skip) const;
    std::size_t count(const std::string& kind) const;
    const engine::TraceEvent* last(const std::string& kind) const;

    // Plays the grown-up at the gate on screen: reads its question and taps the numbers it asks
    // for, or, with `right` false, one wrong number first.
    void answerGate(bool right = true);

    // Called after every frame with the frame as the game would draw it (a headless run draws
    // none itself).
    std::function<void(const engine::DrawList&)> watchFrames;

  private:
    std::unique_ptr<app::AppRun> run_;
    HeardAudio* speaker_ = nullptr;
    std::vector<engine::PointerEvent>* queue_ = nullptr;
    bool* behind_ = nullptr;
    std::vector<engine::TraceEvent> events_;
    std::optional<int> status_;
    std::function<void(engine::DrawList&)> overlay_;
};

// The digits a gate's question asks for, read from its words ("Tap four, nine, ..."); empty
// when the question is not one.
std::vector<int> digitsAskedFor(const std::string& question);

}  // namespace testing_support
