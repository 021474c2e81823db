#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/audio/clip_files.h"
#include "platform/content/bounded_file.h"

namespace engine {

namespace {

// SDL_mixer sums its channels in 16 bits and clips what passes full scale, so while the
// limiter runs every channel and the music play at a third of their level: three sounds at full
// volume can meet without clipping inside the mixer. The limiter brings the sum back up.
constexpr double kMixHeadroom = 1.0 / 3.0;
// How loud the finished mix is against one clip at full volume: a little under it, so a sound
// over the music still passes untouched and only a pile-up is held down.
constexpr double kMasterLevel = 0.7;

// An effect file this large is not one of ours (the longest is a few seconds, 350 KB), and
// decoding it whole would hold the game; the music streams and has no such limit.
constexpr std::size_t kMaxEffectBytes = 32 * 1024 * 1024;

// What the device is asked for: CD rate, stereo, 1024 frames (23 ms) a chunk.
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

int mixVolume(float volume, double channelLevel) {
    const double level = std::clamp(volume, 0.0f, 1.0f) * channelLevel;
    return static_cast<int>(std::lround(level * MIX_MAX_VOLUME));
}

}  // namespace

SdlMixerAudio::SdlMixerAudio(AssetPaths assets, SdlLog log, Output output, int channels,
                             Limits limits)
    : assets_(std::move(assets)), log_(std::move(log)), limits_(limits), channelsWanted_(channels) {
    if (output == Output::Speaker) {
        opening_ = MixerOpening::start(kFrequency, kOutputChannels, kChunkFrames);
        if (opening_) {
            openingSince_ = std::chrono::steady_clock::now();
            return;  // advance() takes the device when it comes
        }
        log_.line("the sound device is still held by an earlier one that hung; playing silently");
        saidSilent_ = true;
        return;
    }
    openSilentMixer();
}

// Without a speaker the dummy driver still decodes clips, so lengths stay true.
void SdlMixerAudio::openSilentMixer() {
    if (sdlAudioHeldElsewhere()) return;  // lengths come from the clips' headers
    mixerOpen_ = openMixer("dummy");
    if (!mixerOpen_)
        log_.line(std::string("sound clips cannot be decoded, each counts as 1 s: ") +
                  Mix_GetError());
}

void SdlMixerAudio::takeOpening(bool toPlay) {
    const bool opened = opening_->state() == MixerOpening::State::Opened;
    opening_->finish();
    const std::string error = opening_->error();
    const bool subsystem = opening_->subsystemStarted();
    opening_.reset();
    if (opened) {
        speaker_ = mixerOpen_ = true;
        if (!toPlay) return;
        channelCount_ = Mix_AllocateChannels(std::max(channelsWanted_, 1));
        channelOwner_.assign(static_cast<std::size_t>(channelCount_), 0);
        startLimiter();
        if (saidSilent_) {
            const double late =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - openingSince_)
                    .count();
            char line[96];
            std::snprintf(line, sizeof line, "the sound device opened after %.1f s; sound is on",
                          late);
            log_.line(line);
        }
        resumeAloud();
        return;
    }
    if (subsystem) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!toPlay) return;
    if (!saidSilent_) log_.line("no sound device, playing silently: " + error);
    saidSilent_ = true;
    openSilentMixer();
}

// The music and the loops start over aloud, under the voices they had; a one-shot already
// under way ends silently, as a late half of a sound is worse than none.
void SdlMixerAudio::resumeAloud() {
    std::vector<std::pair<Voice, Silent>> aloud;
    for (auto it = silent_.begin(); it != silent_.end();) {
        if (it->second.loop || it->second.stream) {
            aloud.emplace_back(it->first, it->second);
            it = silent_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [voice, v] : aloud) playSpeaker(voice, v.clip, v.volume, v.loop, v.stream);
}

bool SdlMixerAudio::awaitDevice(double seconds) {
    if (!opening_) return true;
    if (opening_->wait(seconds) == MixerOpening::State::Opening) return false;
    takeOpening(true);
    return true;
}

void SdlMixerAudio::startLimiter() {
    int frequency = 0;
    Uint16 format = 0;
    // The device may give more or fewer channels than asked for, never another sample format.
    if (Mix_QuerySpec(&frequency, &format, &outputChannels_) == 0 || format != AUDIO_S16SYS ||
        outputChannels_ < 1) {
        log_.line("the sound device's output is not 16-bit; playing without the limiter");
        return;
    }
    PeakLimiter::Settings settings;
    settings.gain = kMasterLevel / kMixHeadroom;
    settings.sampleRate = frequency;
    limiter_ = std::make_unique<PeakLimiter>(settings);
    channelLevel_ = kMixHeadroom;
    Mix_SetPostMix(&SdlMixerAudio::limitOutput, this);
}

void SdlMixerAudio::limitOutput(void* self, Uint8* stream, int bytes) {
    auto& audio = *static_cast<SdlMixerAudio*>(self);
    const auto frameBytes = static_cast<std::size_t>(audio.outputChannels_) * sizeof(Sint16);
    const auto frames = static_cast<std::size_t>(std::max(bytes, 0)) / frameBytes;
    audio.limiter_->process(reinterpret_cast<Sint16*>(stream), frames, audio.outputChannels_);
}

bool SdlMixerAudio::openMixer(const char* driver) {
    // Override priority, or an SDL_AUDIODRIVER in the environment would win over the hint.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!ok) return false;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
        // SDL_QuitSubSystem may clear the reason; keep it for the caller's log line.
        const std::string reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Mix_SetError("%s", reason.c_str());
        return false;
    }
    return true;
}

SdlMixerAudio::~SdlMixerAudio() {
    // A device that came but was not yet taken is closed like any other; one still opening is
    // left behind with its thread.
    if (opening_ && opening_->state() != MixerOpening::State::Opening) takeOpening(false);
    opening_.reset();
    if (!mixerOpen_) return;
    // Off before the limiter goes: the device thread calls it until then. Nothing plays from
    // here on, so the chunks can go while the device still runs.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c);
    for (auto& [clip, m] : musics_) Mix_FreeMusic(m.music);
    if (!closeMixerWithin(limits_.closeSeconds)) {
        log_.line("the sound device did not close within " + secondsText(limits_.closeSeconds) +
                  "; leaving it to the system");
        return;
    }
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudio::chunk(const std::string& clip) {
    if (auto found = chunks_.find(clip); found != chunks_.end()) return found->second;
    Mix_Chunk* c = nullptr;
    if (auto path = resolveClip(assets_, clip)) {
        if (mixerOpen_) {
            // An effect is decoded whole into memory, so its file is held to a size first.
            const BoundedRead read = readBoundedFile(*path, kMaxEffectBytes, "a sound effect");
            if (read.ok())
                c = Mix_LoadWAV_RW(
                    SDL_RWFromConstMem(read.bytes.data(), static_cast<int>(read.bytes.size())), 1);
            if (!c)
                log_.once("sound:" + clip, "sound could not be read: " + path->string() + " (" +
                                               (read.ok() ? Mix_GetError() : read.error) + ")");
        }
    } else {
        log_.once("sound:" + clip, "sound not found: " + clip);
    }
    chunks_[clip] = c;
    return c;
}

SdlMixerAudio::Music* SdlMixerAudio::music(const std::string& clip) {
    if (auto found = musics_.find(clip); found != musics_.end())
        return found->second.music ? &found->second : nullptr;
    Music m;
    if (auto path = resolveClip(assets_, clip)) {
        if (mixerOpen_) m.music = Mix_LoadMUS(path->string().c_str());
        if (m.music)
            m.seconds = Mix_MusicDuration(m.music);
        else if (mixerOpen_)
            log_.once("sound:" + clip,
                      "music could not be read: " + path->string() + " (" + Mix_GetError() + ")");
    } else {
        log_.once("sound:" + clip, "sound not found: " + clip);
    }
    auto& stored = musics_[clip] = m;
    return stored.music ? &stored : nullptr;
}

std::optional<double> SdlMixerAudio::clipSeconds(const std::string& clip, bool stream) {
    // Some music formats do not tell their length; the decoded samples always do.
    if (stream) {
        if (Music* m = music(clip); m && m->seconds > 0) return m->seconds;
    }
    if (auto found = lengths_.find(clip); found != lengths_.end()) return found->second;
    Mix_Chunk* c = chunk(clip);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!c || Mix_QuerySpec(&frequency, &format, &channels) == 0) return std::nullopt;
    // A chunk holds the clip already converted to the device's format.
    const double bytesPerSecond =
        static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    const double seconds = bytesPerSecond > 0 ? c->alen / bytesPerSecond : 0;
    lengths_[clip] = seconds;
    return seconds;
}

AudioDevice::Voice SdlMixerAudio::play(const std::string& clip, float volume, bool loop,
                                       bool stream) {
    return speaker_ ? playSpeaker(next_++, clip, volume, loop, stream)
                    : playSilent(clip, volume, loop, stream);
}

int SdlMixerAudio::freeChannel() {
    for (int i = 0; i < channelCount_; ++i)
        if (!Mix_Playing(i)) return i;
    // Every channel is busy: the oldest sound makes way for the new one.
    const int oldest = Mix_GroupOldest(-1);
    if (oldest >= 0) Mix_HaltChannel(oldest);
    return oldest;
}

AudioDevice::Voice SdlMixerAudio::playSpeaker(Voice voice, const std::string& clip, float volume,
                                              bool loop, bool stream) {
    if (stream) {
        std::erase_if(silent_, [](const auto& item) { return item.second.stream; });
        Music* m = music(clip);
        if (!m) return voice;
        Mix_HaltMusic();
        Mix_VolumeMusic(mixVolume(volume, channelLevel_));
        if (Mix_PlayMusic(m->music, loop ? -1 : 0) != 0) {
            log_.once("play:" + clip,
                      "music could not start: " + clip + " (" + Mix_GetError() + ")");
            musicVoice_ = 0;
            return voice;
        }
        musicVoice_ = voice;
        return voice;
    }
    Mix_Chunk* c = chunk(clip);
    if (!c) return voice;
    const int channel = freeChannel();
    if (channel < 0) return voice;
    Mix_Volume(channel, mixVolume(volume, channelLevel_));
    if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) {
        log_.once("play:" + clip, "sound could not start: " + clip + " (" + Mix_GetError() + ")");
        return voice;
    }
    if (Voice previous = channelOwner_[channel]) voiceChannel_.erase(previous);
    channelOwner_[channel] = voice;
    voiceChannel_[voice] = channel;
    return voice;
}

// How long a voice lasts in game time: decoded when the mixer is there, else from the file's
// header (while the device opens), else 1 s. `playable` false for a clip that cannot be read.
double SdlMixerAudio::silentSeconds(const std::string& clip, bool stream, bool& playable) {
    playable = true;
    if (mixerOpen_) {
        const auto length = clipSeconds(clip, stream);
        playable = length.has_value();
        return length.value_or(0);
    }
    if (auto found = lengths_.find(clip); found != lengths_.end()) return found->second;
    const auto path = resolveClip(assets_, clip);
    const double seconds = path ? clipFileSeconds(*path).value_or(1.0) : 1.0;
    lengths_[clip] = seconds;
    return seconds;
}

AudioDevice::Voice SdlMixerAudio::playSilent(const std::string& clip, float volume, bool loop,
                                             bool stream) {
    const Voice voice = next_++;
    if (!resolveClip(assets_, clip)) {
        log_.once("sound:" + clip, "sound not found: " + clip);
        return voice;
    }
    bool playable = true;
    const double seconds = silentSeconds(clip, stream, playable);
    if (!playable) return voice;  // unreadable: the log already said so
    if (stream) std::erase_if(silent_, [](const auto& item) { return item.second.stream; });
    silent_[voice] = {clip, seconds, volume, loop, stream};
    return voice;
}

void SdlMixerAudio::stop(Voice voice) {
    silent_.erase(voice);
    if (!speaker_) return;
    if (voice != 0 && voice == musicVoice_) {
        Mix_HaltMusic();
        musicVoice_ = 0;
        return;
    }
    auto found = voiceChannel_.find(voice);
    if (found == voiceChannel_.end()) return;
    const int channel = found->second;
    voiceChannel_.erase(found);
    if (channelOwner_[channel] == voice) {
        Mix_HaltChannel(channel);
        channelOwner_[channel] = 0;
    }
}

bool SdlMixerAudio::isPlaying(Voice voice) const {
    if (voice == 0) return false;
    if (silent_.count(voice) > 0) return true;
    if (!speaker_) return false;
    if (voice == musicVoice_) return Mix_PlayingMusic() != 0;
    auto found = voiceChannel_.find(voice);
    if (found == voiceChannel_.end()) return false;
    return channelOwner_[found->second] == voice && Mix_Playing(found->second) != 0;
}

void SdlMixerAudio::setVolume(Voice voice, float volume) {
    if (auto found = silent_.find(voice); found != silent_.end()) found->second.volume = volume;
    if (!speaker_ || voice == 0) return;
    if (voice == musicVoice_) {
        Mix_VolumeMusic(mixVolume(volume, channelLevel_));
        return;
    }
    auto found = voiceChannel_.find(voice);
    if (found != voiceChannel_.end() && channelOwner_[found->second] == voice)
        Mix_Volume(found->second, mixVolume(volume, channelLevel_));
}

void SdlMixerAudio::advance(double seconds) {
    if (opening_) {
        if (opening_->state() != MixerOpening::State::Opening) {
            takeOpening(true);
        } else if (!saidSilent_ && std::chrono::steady_clock::now() - openingSince_ >
                                       std::chrono::duration<double>(limits_.openSeconds)) {
            log_.line("the sound device did not open within " + secondsText(limits_.openSeconds) +
                      "; playing silently");
            saidSilent_ = true;
        }
    }
    // On a speaker the device keeps its own time; these are the voices it does not play.
    for (auto it = silent_.begin(); it != silent_.end();) {
        Silent& v = it->second;
        if (!v.loop) v.remaining -= seconds;
        it = !v.loop && v.remaining <= 0 ? silent_.erase(it) : std::next(it);
    }
}

}  // namespace engine
