#pragma once
// A step run on the thread of an io_context, waited for with a deadline.

#include <asio.hpp>

#include <chrono>
#include <functional>

namespace zt {

// Posts `step` to `io` and waits until it has run; false when it has not run
// by `timeout`: the caller fails its test. A step that has not begun by then
// never runs, so it touches nothing of the caller's once the caller has gone
// on; one already running is waited for, however long it takes (it reaches
// what the caller holds), and still counts as late.
[[nodiscard]] bool runOnIo(asio::io_context& io, std::function<void()> step, std::chrono::milliseconds timeout);

} // namespace zt
