#pragma once
// Sound through SDL_mixer: effects are decoded chunks on mixer channels, music streams through
// SDL_mixer's single music slot (a new piece stops the old one).
//
// The sound device opens on a thread of its own while the game plays (sdl_mixer_thread.h): no
// frame waits for it. Until it comes, voices play silently in game time (their length read
// from the clip file's header); when it comes, the music and the loops still playing start over
// aloud, and a one-shot already under way finishes silently. A device that has not come within
// `Limits::openSeconds` is said to be missing, once, and is still taken if it comes later.
// Closing waits at most `Limits::closeSeconds` for the device, then leaves it to the system.
//
// When no sound device opens (no speaker, a server without sound), or when asked to be silent,
// it keeps going without sound: clips are still decoded, on SDL's dummy driver, so every voice
// "plays" for its clip's real length in game time (advance), exactly as the headless device does.
// On a speaker the channels mix quietly and a limiter on the output brings the sum back up, so
// however many sounds meet, the output never clips.
// Only one instance should be alive at a time: SDL_mixer's channels belong to the process.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/peak_limiter.h"
#include "platform/device/asset_paths.h"
#include "platform/sdl/sdl_log.h"
#include "platform/sdl/sdl_mixer_thread.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// How long the game gives the sound device (real time).
struct SoundDeviceLimits {
    double openSeconds = 3;     // then the game says it plays silently
    double closeSeconds = 0.5;  // then the device is left to close on its own
};

class SdlMixerAudio : public AudioDevice {
  public:
    enum class Output { Speaker, Silent };
    using Limits = SoundDeviceLimits;

    SdlMixerAudio(AssetPaths assets, SdlLog log, Output output = Output::Speaker, int channels = 32,
                  Limits limits = {});
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    Voice play(const std::string& clip, float volume, bool loop, bool stream) override;
    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const override;
    void setVolume(Voice voice, float volume) override;
    void advance(double seconds) override;

    // True when nothing is heard (no device, one still opening, or asked to be silent).
    bool silent() const { return !speaker_; }
    // Waits up to `seconds` for a device still opening and takes it if it came; true when no
    // device is still opening. The game never waits; tests and tools that want a settled
    // device do.
    bool awaitDevice(double seconds);
    // Length of a clip in seconds, from its decoded samples; nullopt when it cannot be read.
    std::optional<double> clipSeconds(const std::string& clip, bool stream);

  private:
    struct Silent {
        std::string clip;
        double remaining;
        float volume;
        bool loop;
        bool stream;
    };
    struct Music {
        Mix_Music* music = nullptr;
        double seconds = 0;
    };
    bool openMixer(const char* driver);
    void openSilentMixer();
    // The opening has ended: take the device, or fall back to silence. `toPlay` false when the
    // device is only taken to be closed.
    void takeOpening(bool toPlay);
    void resumeAloud();
    void startLimiter();
    static void limitOutput(void* self, std::uint8_t* stream, int bytes);
    Mix_Chunk* chunk(const std::string& clip);
    Music* music(const std::string& clip);
    Voice playSpeaker(Voice voice, const std::string& clip, float volume, bool loop, bool stream);
    Voice playSilent(const std::string& clip, float volume, bool loop, bool stream);
    double silentSeconds(const std::string& clip, bool stream, bool& playable);
    int freeChannel();

    AssetPaths assets_;
    OnceLog log_;
    Limits limits_;
    int channelsWanted_;
    std::unique_ptr<MixerOpening> opening_;  // while the device is opening
    std::chrono::steady_clock::time_point openingSince_;
    bool saidSilent_ = false;  // the log has said the game plays silently
    bool mixerOpen_ = false;   // decoding works (a real device or the dummy driver)
    bool speaker_ = false;     // and it is heard
    int channelCount_ = 0;
    Voice next_ = 1;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<std::string, Music> musics_;
    std::unordered_map<std::string, double> lengths_;
    // Speaker: which voice owns each channel now, and which channel each voice was given.
    std::vector<Voice> channelOwner_;
    std::map<Voice, int> voiceChannel_;
    Voice musicVoice_ = 0;
    // Speaker: the last step of the mix, run on the device's thread, and the share of their
    // level the channels play at so that it has room to work.
    std::unique_ptr<PeakLimiter> limiter_;
    int outputChannels_ = 2;
    double channelLevel_ = 1;
    // Voices sounding in game time only: every voice when silent, and on a speaker those
    // started before the device came.
    std::map<Voice, Silent> silent_;
};

}  // namespace engine
