#include "support/io_step.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

namespace zt {

namespace {

// Shared by the waiter and the posted step, so that either may outlive the
// other.
struct Step {
    enum Phase { Waiting, Running, Done, Abandoned };
    std::mutex mutex;
    std::condition_variable changed;
    Phase phase = Waiting;

    void set(Phase p) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            phase = p;
        }
        changed.notify_all();
    }
};

} // namespace

bool runOnIo(asio::io_context& io, std::function<void()> step, std::chrono::milliseconds timeout) {
    auto shared = std::make_shared<Step>();
    asio::post(io, [shared, step = std::move(step)] {
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            if (shared->phase == Step::Abandoned)
                return;
            shared->phase = Step::Running;
        }
        // Done also when the step throws (the loop goes on after it).
        struct Finish {
            Step& s;
            ~Finish() { s.set(Step::Done); }
        } finish{*shared};
        step();
    });
    std::unique_lock<std::mutex> lock(shared->mutex);
    if (shared->changed.wait_for(lock, timeout, [&] { return shared->phase == Step::Done; }))
        return true;
    if (shared->phase == Step::Waiting) {
        shared->phase = Step::Abandoned;
        return false;
    }
    shared->changed.wait(lock, [&] { return shared->phase == Step::Done; });
    return false;
}

} // namespace zt
