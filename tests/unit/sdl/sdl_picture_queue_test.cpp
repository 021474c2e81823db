#ifdef JM_HAVE_SDL
// The one queue the picture cache rasterises through, off the frame.
#include "platform/sdl/sdl_picture_queue.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// A rasteriser that makes a 1x1 surface per job, counts its calls per key and can be held.
struct FakeRasteriser {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<RasterKey, int> calls;
    std::set<std::thread::id> threads;
    std::vector<std::string> order;
    bool held = false;
    std::function<bool(const std::string&)> holds = [](const std::string&) { return true; };
    int running = 0, mostRunning = 0;

    PictureQueue::Rasteriser function() {
        return [this](const std::string& svg, int width, int height) -> SDL_Surface* {
            std::unique_lock lock(mutex);
            ++calls[{svg, width, height}];
            threads.insert(std::this_thread::get_id());
            order.push_back(svg);
            mostRunning = std::max(mostRunning, ++running);
            changed.notify_all();
            changed.wait(lock, [&] { return !held || !holds(svg); });
            --running;
            // As a broken picture does: the leak checker of the sanitizer build sees whether
            // the threads give SDL's per-thread storage back.
            SDL_SetError("picture %s found broken", svg.c_str());
            return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        };
    }
    void hold(bool on) {
        const std::lock_guard lock(mutex);
        held = on;
        changed.notify_all();
    }
    void waitRunning(int n) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return running >= n; });
    }
};

struct Pictures {
    std::vector<std::string> svgs;
    explicit Pictures(int n) {
        for (int i = 0; i < n; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "p%d", i);
            svgs.emplace_back(name);
        }
    }
    PictureQueue::Request request(int i, int side = 8) const {
        return {{svgs[i], side, side}, &svgs[i]};
    }
};

// Work wanted ahead and work needed now, of fewer and of many more jobs than threads: every
// job is made once, its picture handed out once, and made-ahead work holds two threads at most.
TEST(PictureQueue, EveryJobIsMadeOnceAndTakenOnce) {
    FakeRasteriser fake;
    const Pictures pics(60);
    {
        PictureQueue queue(4, fake.function());
        for (int i = 0; i < 30; ++i) queue.wantAhead(pics.request(i));
        for (int i = 0; i < 30; ++i) queue.wantAhead(pics.request(i));  // asked twice: one job
        std::vector<PictureQueue::Request> now;
        for (int i = 20; i < 60; ++i) now.push_back(pics.request(i));
        queue.makeNow(now);
        queue.drain();
        for (int i = 0; i < 60; ++i) {
            SDL_Surface* s = queue.take(pics.request(i).key);
            ASSERT_NE(s, nullptr) << "picture " << i;
            EXPECT_EQ(s->w, 8);
            SDL_FreeSurface(s);
            EXPECT_EQ(queue.take(pics.request(i).key), nullptr) << "taken twice: " << i;
        }
    }
    ASSERT_EQ(fake.calls.size(), 60u);
    for (const auto& [key, n] : fake.calls) EXPECT_EQ(n, 1) << key.picture;
    EXPECT_LE(fake.threads.size(), 5u);  // the pool and the caller that helped
}

// While the threads allowed for work ahead are stuck on it, a frame that needs pictures now gets
// them without waiting: the free threads and the frame itself make them, before the backlog.
TEST(PictureQueue, NeededNowNeverWaitsBehindWorkWantedAhead) {
    for (const std::size_t threads : {std::size_t{2}, std::size_t{4}}) {
        FakeRasteriser fake;
        fake.holds = [](const std::string& svg) { return std::stoi(svg.substr(1)) < 8; };
        const Pictures pics(12);
        PictureQueue queue(threads, fake.function());
        fake.hold(true);
        for (int i = 0; i < 8; ++i) queue.wantAhead(pics.request(i));
        fake.waitRunning(2);
        std::atomic<bool> frameDone = false, releasedFirst = false;
        std::thread watchdog([&] {
            // Only so that a queue that fails does not hang the test run.
            for (int t = 0; t < 500 && !frameDone; ++t)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            releasedFirst = !frameDone;
            fake.hold(false);
        });
        std::vector<PictureQueue::Request> now;
        for (int i = 8; i < 12; ++i) now.push_back(pics.request(i));
        queue.makeNow(now);
        frameDone = true;
        EXPECT_FALSE(releasedFirst) << threads << " threads: the frame waited on work ahead";
        {
            const std::lock_guard lock(fake.mutex);
            ASSERT_EQ(fake.order.size(), 6u) << threads << " threads";
            EXPECT_EQ(fake.running, 2) << "more than two threads on work ahead";
        }
        watchdog.join();
        queue.drain();
        EXPECT_LE(fake.mostRunning, static_cast<int>(threads) + 1);
        EXPECT_EQ(fake.calls.size(), 12u);
    }
}

// A scene that goes before its pictures were drawn takes them along, queued, being made or
// made; what the frame made for itself and did not draw goes with the frame.
TEST(PictureQueue, ForgottenWorkIsDroppedWhereverItIs) {
    FakeRasteriser fake;
    fake.holds = [](const std::string& svg) { return svg == "p0"; };
    const Pictures pics(6);
    PictureQueue queue(2, fake.function());
    fake.hold(true);
    queue.wantAhead(pics.request(0));
    fake.waitRunning(1);  // p0 is being made
    queue.wantAhead(pics.request(1));
    queue.makeNow({pics.request(2), pics.request(3)});
    EXPECT_TRUE(queue.coveredAhead(pics.request(0).key));
    EXPECT_FALSE(queue.coveredAhead(pics.request(2).key)) << "made for the frame, not ahead";
    queue.forgetAhead();
    EXPECT_FALSE(queue.coveredAhead(pics.request(0).key));
    fake.hold(false);
    queue.drain();
    for (int i : {0, 1}) EXPECT_EQ(queue.take(pics.request(i).key), nullptr) << i;
    queue.dropNeededNow();
    EXPECT_EQ(queue.take(pics.request(2).key), nullptr);
    // Wanted again after being forgotten: made afresh and handed out.
    queue.wantAhead(pics.request(0));
    queue.drain();
    SDL_Surface* again = queue.take(pics.request(0).key);
    EXPECT_NE(again, nullptr);
    SDL_FreeSurface(again);
}

}  // namespace
}  // namespace engine
#endif
