#pragma once
// The thread on which the local ad layer raises its SDK events, as a real SDK raises them on
// its own. The main thread hands over a job and waits for it, so that every line the job logs
// is queued before the frame that follows: headless runs stay the same from run to run.
// A page has one thread and cannot wait: there the job runs in a later browser task (or at the
// next catchUp(), whichever comes first), its log lines queued all the same, so the game hears
// the events in the same order, one frame later.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

class SdkThread {
  public:
    SdkThread();
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    // Runs `job` on the SDK's side, then `after` on the main thread. On the desktop both have
    // run when this returns, and an exception the job throws comes out here; in a page they
    // run later, and such an exception comes out of the next catchUp().
    void post(std::function<void()> job, std::function<void()> after);
    // Runs at once whatever post() left waiting (nothing on the desktop).
    void catchUp();
    std::thread::id id() const { return thread_.get_id(); }

  private:
    // Runs the job on the SDK thread and returns once it has finished; an exception the job
    // throws comes out here, on the caller's thread.
    void runAndWait(std::function<void()> job);
#ifdef __EMSCRIPTEN__
    std::shared_ptr<struct SdkLater> later_;
#endif
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    struct Job {
        std::function<void()> run;
        std::exception_ptr* error;
    };
    std::deque<Job> jobs_;
    std::size_t finished_ = 0, posted_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
