#pragma once
// SDL_mixer's device opened and closed on threads of their own, so that a device that hangs
// holds a thread and not the game: a sound server that never answers (30 s before the system
// gives up), the disk driver writing into a FIFO nobody reads (for ever), a device whose buffer
// lasts a minute (closing waits for it to drain).
//
// SDL's audio functions must be called from one thread at a time. While an open or a close is
// under way, that thread is the only one touching SDL audio; the main thread takes over only
// after joining it. A thread that is still stuck when its owner gives up is left to finish on
// its own: it keeps what it holds (the process ends around it), and from then on no other
// mixer in this process touches SDL audio at all, because the stuck thread may still be inside.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// True while a thread left behind by an open or a close may still be inside SDL audio, or has
// left a device open that nobody owns: then SDL audio must not be touched.
bool sdlAudioHeldElsewhere();

class MixerOpening {
  public:
    enum class State { Opening, Opened, Failed };

    // Starts SDL audio and the mixer's default device on a thread of its own. Null when SDL
    // audio is held elsewhere.
    static std::unique_ptr<MixerOpening> start(int frequency, int channels, int chunkFrames);
    // Still opening: the thread is left behind, and SDL audio is held elsewhere until it ends.
    ~MixerOpening();
    MixerOpening(const MixerOpening&) = delete;
    MixerOpening& operator=(const MixerOpening&) = delete;

    State state() const;
    // Waits up to `seconds` for the open to end; its state then.
    State wait(double seconds) const;
    // Once ended: joins the thread, after which the caller owns SDL audio. The reason when it
    // failed, and whether SDL's audio subsystem had started (and so must be quit).
    void finish();
    const std::string& error() const { return error_; }
    bool subsystemStarted() const { return subsystemStarted_; }

    struct Shared;

  private:
    MixerOpening() = default;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
    std::string error_;
    bool subsystemStarted_ = false;
};

// Closes the mixer's device on a thread and waits up to `seconds` for it. True when it closed;
// false when the close was left to finish on its own (SDL audio is then held elsewhere).
bool closeMixerWithin(double seconds);

}  // namespace engine
