// A step run on an io thread with a deadline (the harness's onIo and the
// test platform's settings): a late step fails the caller and never runs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <asio.hpp>

#include "support/io_step.h"

namespace {

using namespace std::chrono_literals;

TEST(IoStep, RunsInTimeOrNeverOnceTheCallerHasGoneOn) {
    asio::io_context io;
    auto ran = std::make_shared<std::atomic<int>>(0);
    {
        // Nothing runs the loop yet: the deadline passes with the step
        // still waiting, and the caller's own value goes with its scope.
        int callers = 0;
        EXPECT_FALSE(zt::runOnIo(io, [ran, &callers] { ++callers, ++*ran; }, 20ms));
    }
    auto guard = asio::make_work_guard(io);
    std::thread loop([&] { io.run(); });
    // Runs behind the abandoned step, in the order posted.
    EXPECT_TRUE(zt::runOnIo(io, [ran] { *ran += 10; }, 10s));
    EXPECT_EQ(ran->load(), 10);
    guard.reset();
    loop.join();
}

} // namespace
