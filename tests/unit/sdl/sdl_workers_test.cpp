#ifdef JM_HAVE_SDL
// The workers the picture cache shares its rasterising out to.
#include "platform/backend/sdl/sdl_workers.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Batch after batch, of fewer and of many more tasks than workers, every task runs exactly
// once, on the workers and never on the caller. Each task leaves an SDL error behind, as a
// broken picture does: the sanitizer build's leak checker sees whether the workers' storage
// outlives them.
TEST(SdlWorkers, EveryTaskOfEveryBatchRunsOnceOnTheWorkers) {
    const auto caller = std::this_thread::get_id();
    std::set<std::thread::id> ran;
    std::mutex ranMutex;
    {
        SdlWorkers workers(3);
        ASSERT_EQ(workers.size(), 3u);
        for (std::size_t count : {1u, 2u, 3u, 50u, 0u, 7u}) {
            std::vector<std::atomic<int>> calls(count);
            workers.run(count, [&](std::size_t i) {
                ++calls[i];
                SDL_SetError("task %d found a broken picture", static_cast<int>(i));
                const std::lock_guard lock(ranMutex);
                ran.insert(std::this_thread::get_id());
            });
            for (std::size_t i = 0; i < count; ++i)
                EXPECT_EQ(calls[i].load(), 1) << "task " << i << " of a batch of " << count;
        }
    }
    EXPECT_FALSE(ran.empty());
    EXPECT_EQ(ran.count(caller), 0u);
    EXPECT_LE(ran.size(), 3u);
}

}  // namespace
}  // namespace engine
#endif
