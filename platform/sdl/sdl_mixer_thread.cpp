/*
 * Runs the slow SDL_mixer open and close on worker threads that share a small mutex-guarded record
 * with the caller. The caller waits on a condition variable, then either joins the worker or marks
 * the record abandoned, raises leftBehind and detaches. While that count is above zero, no new
 * opening starts.
 */
#include "platform/sdl/sdl_mixer_thread.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <system_error>

namespace engine {
namespace {

// Threads left behind and still inside SDL audio, or devices they left open with no owner.
std::atomic<int> leftBehind{0};

std::chrono::duration<double> secondsOf(double seconds) {
    return std::chrono::duration<double>(seconds);
}

}  // namespace

bool sdlAudioHeldElsewhere() {
    return leftBehind.load() > 0;
}

// Owned jointly by the MixerOpening and its worker, so a detached worker can still write its
// result after the MixerOpening is gone.
struct MixerOpening::Shared {
    mutable std::mutex mutex;
    mutable std::condition_variable ended;
    State state = State::Opening;
    bool abandoned = false;
    std::string error;
    bool subsystemStarted = false;
};

std::unique_ptr<MixerOpening> MixerOpening::start(int frequency, int channels, int chunkFrames) {
    if (sdlAudioHeldElsewhere()) return nullptr;
    std::unique_ptr<MixerOpening> opening(new MixerOpening);
    auto shared = std::make_shared<Shared>();
    opening->shared_ = shared;
    auto open = [shared, frequency, channels, chunkFrames] {
        const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        bool opened = false;
        std::string error;
        if (started) {
            Mix_Init(MIX_INIT_OGG);
            opened = Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, channels, chunkFrames) == 0;
        }
        if (!opened) error = SDL_GetError();  // SDL keeps the reason per thread
        SDL_TLSCleanup();                     // which it frees by itself only for threads it made
        std::lock_guard lock(shared->mutex);
        shared->state = opened ? State::Opened : State::Failed;
        shared->error = error;
        shared->subsystemStarted = started;
        // A device that came after its owner left stays open and unowned: still held.
        if (shared->abandoned && !opened) --leftBehind;
        shared->ended.notify_all();
    };
    try {
        opening->thread_ = std::thread(open);
    } catch (const std::system_error& e) {
        // No lock is needed here: the worker never ran, so nothing else sees the record.
        shared->state = State::Failed;
        shared->error = std::string("no thread to open it on: ") + e.what();
    }
    return opening;
}

MixerOpening::~MixerOpening() {
    if (!thread_.joinable()) return;
    std::unique_lock lock(shared_->mutex);
    if (shared_->state == State::Opening) {
        // Set under the lock the worker reports under, so a worker that ends later must see the
        // flag. From 0, the count goes to 1 here and back to 0 if the open then fails, but stays
        // at 1 if it succeeds.
        shared_->abandoned = true;
        ++leftBehind;
        lock.unlock();
        thread_.detach();
        return;
    }
    lock.unlock();
    thread_.join();
}

MixerOpening::State MixerOpening::state() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->state;
}

MixerOpening::State MixerOpening::wait(double seconds) const {
    std::unique_lock lock(shared_->mutex);
    shared_->ended.wait_for(lock, secondsOf(seconds),
                            [&] { return shared_->state != State::Opening; });
    return shared_->state;
}

// Blocks until the worker ends, so call it once state() or wait() no longer gives Opening. After
// the join nothing else writes the record, which is why it is read without the lock.
void MixerOpening::finish() {
    if (thread_.joinable()) thread_.join();
    error_ = shared_->error;
    subsystemStarted_ = shared_->subsystemStarted;
}

bool closeMixerWithin(double seconds) {
    struct Closing {
        std::mutex mutex;
        std::condition_variable ended;
        bool closed = false;
        bool abandoned = false;
    };
    auto closing = std::make_shared<Closing>();
    std::thread thread;
    try {
        thread = std::thread([closing] {
            Mix_CloseAudio();
            SDL_TLSCleanup();
            std::lock_guard lock(closing->mutex);
            closing->closed = true;
            // Reached when the caller gave up first: the device is closed by now, so this close's
            // hold on SDL audio is given back.
            if (closing->abandoned) --leftBehind;
            closing->ended.notify_all();
        });
    } catch (const std::system_error&) {
        Mix_CloseAudio();  // no thread to spare: close here, however long it takes
        return true;
    }
    std::unique_lock lock(closing->mutex);
    if (closing->ended.wait_for(lock, secondsOf(seconds), [&] { return closing->closed; })) {
        lock.unlock();
        thread.join();
        return true;
    }
    // The lock is still held from the wait, so the worker cannot report between the timeout and
    // this mark.
    closing->abandoned = true;
    ++leftBehind;
    lock.unlock();
    thread.detach();
    return false;
}

}  // namespace engine
