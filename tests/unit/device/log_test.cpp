#include "platform/device/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(LogTest, MainThreadLineReachesSinksBeforeWriteReturns) {
    Log log;
    std::vector<std::string> seen;
    log.addSink([&](const std::string& line) { seen.push_back(line); });

    log.write("Blander--2...!!!");

    EXPECT_EQ(seen, std::vector<std::string>{"Blander--2...!!!"});
    EXPECT_EQ(log.lines(), seen);
    EXPECT_TRUE(log.contains("Blander--2"));
    EXPECT_FALSE(log.contains("Blander--1"));
}

TEST(LogTest, OtherThreadsWaitForDrainAndLoseNoLine) {
    Log log;
    std::vector<std::string> seen;
    log.addSink([&](const std::string& line) { seen.push_back(line); });

    constexpr int kThreads = 8;
    constexpr int kLinesEach = 500;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&log, t] {
            for (int n = 0; n < kLinesEach; ++n) {
                log.write(std::to_string(t) + ":" + std::to_string(n));
            }
        });
    }
    log.write("main");  // while the others are writing
    for (std::thread& writer : writers) writer.join();

    ASSERT_EQ(seen, std::vector<std::string>{"main"});
    log.drain();

    ASSERT_EQ(seen.size(), 1u + kThreads * kLinesEach);
    EXPECT_EQ(log.lines(), seen);
    // Each thread's lines arrive complete and in the order that thread wrote them.
    std::vector<int> next(kThreads, 0);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        const std::size_t colon = seen[i].find(':');
        const int thread = std::stoi(seen[i].substr(0, colon));
        EXPECT_EQ(std::stoi(seen[i].substr(colon + 1)), next[thread]) << seen[i];
        ++next[thread];
    }
    EXPECT_EQ(next, std::vector<int>(kThreads, kLinesEach));

    log.drain();  // nothing is delivered twice
    EXPECT_EQ(seen.size(), 1u + kThreads * kLinesEach);
}

TEST(LogTest, SinkMayWriteToTheLogItself) {
    Log log;
    log.addSink([&](const std::string& line) {
        if (line == "first") log.write("echo");
    });
    log.write("first");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"first", "echo"}));
}

TEST(LogTest, DebugLinesNeedVerboseAndStayOutOfTheLog) {
    Log log;
    std::vector<std::string> debugSeen;
    log.addDebugSink([&](const std::string& line) { debugSeen.push_back(line); });

    log.debug("handler ended: missing knife");
    EXPECT_TRUE(debugSeen.empty());

    log.setVerbose(true);
    log.debug("handler ended: missing knife");
    EXPECT_EQ(debugSeen, std::vector<std::string>{"handler ended: missing knife"});
    EXPECT_TRUE(log.lines().empty());
}

// The page raises the ad SDK's events on its one thread; their lines must still come in the
// frame's drain, after what the main thread wrote meanwhile, as on the desktop.
TEST(LogTest, LinesWrittenAsIfElsewhereWaitForDrainInOrder) {
    Log log;
    std::vector<std::string> seen;
    log.addSink([&](const std::string& line) { seen.push_back(line); });

    {
        Log::AsIfElsewhere sdkSide;
        log.write("sdk 1");
        {
            Log::AsIfElsewhere nested;
            log.write("sdk 2");
        }
        log.write("sdk 3");  // still inside the outer scope
    }
    log.write("main");
    EXPECT_EQ(seen, std::vector<std::string>{"main"});
    log.drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"main", "sdk 1", "sdk 2", "sdk 3"}));
}

}  // namespace
}  // namespace engine
