/*
 * Sound is simulated as countdowns: play() stores a voice with its clip's length as the seconds
 * left, and advance() takes game time off until the voice is erased. A voice is in voices_ only
 * while it plays, so presence in the map is the whole answer to whether it is playing. Lengths
 * come from walking a WAV file's chunks and are kept per clip in lengths_.
 */
#include "platform/audio/silent_audio.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

std::optional<double> wavDurationSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::uint32_t byteRate = 0;
    while (in) {
        char id[4];
        std::uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) break;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            char fmt[16] = {};
            if (size < 16 || !in.read(fmt, 16)) return std::nullopt;
            std::memcpy(&byteRate, fmt + 8, 4);
            in.seekg(size - 16, std::ios::cur);
        } else if (std::memcmp(id, "data", 4) == 0) {
            // The format chunk must come before the data, as it holds the rate. 88200 data bytes
            // at 44100 bytes per second give 2 s.
            if (byteRate == 0) return std::nullopt;
            return static_cast<double>(size) / byteRate;
        } else {
            // RIFF pads chunks to an even length, so a 5-byte chunk takes 6 bytes.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

double SilentAudio::clipLength(const std::string& clip) {
    if (auto it = lengths_.find(clip); it != lengths_.end()) return it->second;
    double length = 1.0;
    if (auto path = assets_.resolve(clip))
        if (auto d = wavDurationSeconds(*path)) length = *d;
    // The 1 s fallback is stored too, so a clip that could not be read is not tried again.
    lengths_[clip] = length;
    return length;
}

AudioDevice::Voice SilentAudio::play(const std::string& clip, float volume, bool loop, bool) {
    const Voice v = next_++;
    voices_[v] = {clip, clipLength(clip), loop, volume};
    return v;
}

void SilentAudio::setVolume(Voice voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

float SilentAudio::volumeOf(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

void SilentAudio::advance(double seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        it->second.remaining -= seconds;
        if (it->second.remaining <= 0 && !it->second.loop)
            it = voices_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
