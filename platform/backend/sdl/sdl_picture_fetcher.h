#pragma once
// Pictures made ahead, off the frame: a queue of (picture, size) that threads of our own
// rasterise while the game plays, so that a scene's pictures are ready when it first shows
// them. The frame takes a made picture when it needs it; one still waiting in the queue is
// taken back and made at once by the caller, one being made is waited for.
//
// The threads live as long as the fetcher and give SDL's per-thread storage back when they end.
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace engine {

class PictureFetcher {
  public:
    using Key = std::tuple<std::string, int, int>;  // picture, width, height in output pixels
    using Rasteriser = std::function<SDL_Surface*(const std::string& svg, int width, int height)>;

    PictureFetcher(std::size_t threads, Rasteriser rasterise);
    ~PictureFetcher();
    PictureFetcher(const PictureFetcher&) = delete;
    PictureFetcher& operator=(const PictureFetcher&) = delete;

    // Queues one picture. `svg` must outlive the fetcher or the next forget(). A key already
    // queued, being made or made is left as it is.
    void want(const Key& key, const std::string* svg);
    // Whether the key is being made or made (so nobody else need make it).
    bool covered(const Key& key);
    // The made picture, the caller's to free; waits while it is being made. nullptr when it is
    // not here or only queued (then it is taken off the queue: the caller makes it).
    SDL_Surface* take(const Key& key);
    // Drops the queue and every picture made and not taken (the scene they were for is gone).
    void forget();
    // Blocks until the queue is empty and nothing is being made (tests, benchmarks).
    void drain();

  private:
    enum class State { Queued, Making, Made };
    struct Job {
        State state = State::Queued;
        const std::string* svg = nullptr;
        SDL_Surface* surface = nullptr;
        bool forgotten = false;
    };
    void work();

    Rasteriser rasterise_;
    std::mutex mutex_;
    std::condition_variable wake_, made_;
    std::map<Key, Job> jobs_;
    std::deque<Key> queue_;
    std::size_t making_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
