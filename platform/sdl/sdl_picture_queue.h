#pragma once
// Every picture rasterised off the frame goes through this one table, whether the frame about
// to be drawn needs it or a coming scene will show it. A few threads of our own make the jobs;
// needed-now jobs always go first, and wanted-ahead jobs never hold more than two threads, so
// that the frame's own work keeps the rest of the machine however small it is. A frame that
// waits for its pictures makes the queued ones itself rather than wait behind work made ahead.
//
// SDL keeps per-thread storage (the last error message, for one) for every thread that calls
// it, and frees it by itself only for threads it made. Each thread gives its storage back before
// it ends; otherwise every thread that ever met a broken picture would leak it.
#include <SDL.h>

#include <compare>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// One raster of one picture, in output pixels.
struct RasterKey {
    std::string picture;
    int width = 0, height = 0;
    auto operator<=>(const RasterKey&) const = default;
};

class PictureQueue {
  public:
    enum class Priority { NeededNow, WantedAhead };
    using Rasteriser = std::function<SDL_Surface*(const std::string& svg, int width, int height)>;
    struct Request {
        RasterKey key;
        const std::string* svg = nullptr;  // must outlive the job
    };

    PictureQueue(std::size_t threads, Rasteriser rasterise);
    ~PictureQueue();
    PictureQueue(const PictureQueue&) = delete;
    PictureQueue& operator=(const PictureQueue&) = delete;

    // Queues a picture for a coming scene. A key already in the table is left as it is.
    void wantAhead(const Request& request);
    // Makes every request (taking over those queued ahead) and returns once all are made; the
    // caller makes queued ones itself while it waits. Made ones stay until taken or dropped.
    void makeNow(const std::vector<Request>& requests);

    // Whether the key is being made or made ahead (so nobody else need make it).
    bool coveredAhead(const RasterKey& key);
    // What a frame about to make the key finds: made or being made ahead (leave it there), held
    // for the frame already, or nothing, in which case a copy only queued ahead is withdrawn and
    // the frame makes it. A forgotten one still being made becomes the frame's.
    enum class Hold { Nothing, Ahead, ForNow };
    Hold holdForNow(const RasterKey& key);
    // The made picture, the caller's to free; waits while it is being made. nullptr when it is
    // not here or only queued (then it is taken off the queue: the caller makes it).
    SDL_Surface* take(const RasterKey& key);

    // Drops what was wanted ahead and not taken (the scene it was for is gone).
    void forgetAhead();
    // Drops what was made for the frame and not drawn after all.
    void dropNeededNow();
    // Blocks until nothing is queued or being made (tests, benchmarks).
    void drain();
    std::size_t threadCount() const { return threads_.size(); }

  private:
    enum class State { Queued, Making, Made };
    struct Job {
        State state = State::Queued;
        Priority priority = Priority::WantedAhead;
        const std::string* svg = nullptr;
        SDL_Surface* surface = nullptr;
        bool forgotten = false;  // dropped while being made: its maker frees it
    };
    using Jobs = std::map<RasterKey, Job>;  // nodes stay put while other keys come and go

    // The next job a thread may start, or end(); marks it as being made.
    Jobs::iterator startNext(bool caller);
    // Makes the job outside the lock and files its picture.
    void make(std::unique_lock<std::mutex>& lock, Jobs::iterator job);
    void drop(Jobs::iterator job);
    void work();

    static constexpr std::size_t kAheadThreads = 2;

    Rasteriser rasterise_;
    std::mutex mutex_;
    std::condition_variable wake_, made_;
    Jobs jobs_;
    std::deque<RasterKey> now_, ahead_;
    std::size_t making_ = 0, makingAhead_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
