#include "platform/web/web_audio.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Voice ids stay below 2^53 for any real run, so a JS number holds them exactly. A page whose
// sound script did not arrive plays silent, every sound lasting 1 s, as when the sound index
// is missing: a child can still play without sound.
// clang-format off
EM_JS(void, jm_audio_init, (int mute), {
    if (typeof jmAudio === "undefined") console.warn("juicemaker: no sound script; the game plays silent");
    else jmAudio.init(mute !== 0);
});
EM_JS(double, jm_audio_length, (const char* clip), {
    return typeof jmAudio === "undefined" ? 1 : jmAudio.length(UTF8ToString(clip));
});
EM_JS(void, jm_audio_play, (double voice, const char* clip, float volume, int loop, int stream), {
    if (typeof jmAudio !== "undefined") jmAudio.play(voice, UTF8ToString(clip), volume, loop !== 0, stream !== 0);
});
EM_JS(void, jm_audio_stop, (double voice), {
    if (typeof jmAudio !== "undefined") jmAudio.stop(voice);
});
EM_JS(void, jm_audio_set_volume, (double voice, float volume), {
    if (typeof jmAudio !== "undefined") jmAudio.setVolume(voice, volume);
});
EM_JS(void, jm_audio_advance, (double seconds), {
    if (typeof jmAudio !== "undefined") jmAudio.advance(seconds);
});
// clang-format on

// What the page says of a clip it has no file for.
constexpr double kNoSuchClip = -2;

double asJs(AudioDevice::Voice voice) {
    return static_cast<double>(voice);
}

}  // namespace

WebAudio::WebAudio(bool mute) {
    jm_audio_init(mute ? 1 : 0);
}

AudioDevice::Voice WebAudio::play(const std::string& clip, float volume, bool loop, bool stream) {
    const double seconds = jm_audio_length(clip.c_str());
    // The page has already said so in its log, once.
    if (seconds == kNoSuchClip) return clock_.silentVoice();
    std::vector<Voice> ended;
    const Voice voice = clock_.start(clip, seconds, loop, stream, ended);
    for (Voice v : ended) jm_audio_stop(asJs(v));
    jm_audio_play(asJs(voice), clip.c_str(), std::clamp(volume, 0.0f, 1.0f), loop ? 1 : 0,
                  stream ? 1 : 0);
    return voice;
}

// The page is told even when game time says the voice is over: a sound that started late
// there may still be ringing.
void WebAudio::stop(Voice voice) {
    if (voice == 0) return;
    clock_.stop(voice);
    jm_audio_stop(asJs(voice));
}

void WebAudio::setVolume(Voice voice, float volume) {
    if (clock_.playing(voice)) jm_audio_set_volume(asJs(voice), std::clamp(volume, 0.0f, 1.0f));
}

void WebAudio::advance(double seconds) {
    clock_.advance(seconds);
    // Voices started before the page had read its index learn their lengths now.
    for (const std::string& clip : clock_.waiting()) {
        const double length = jm_audio_length(clip.c_str());
        if (length >= 0)
            clock_.learn(clip, length);
        else if (length == kNoSuchClip)
            clock_.learn(clip, 0);
    }
    jm_audio_advance(seconds);
}

}  // namespace engine
