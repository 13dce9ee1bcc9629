/*
 * Times flow tasks on a monotonic clock and prepares each outgoing message: its copy, next serial,
 * encoded frame and report block.
 */
#include "connection/flow_tick.h"

#include "protocol/helpers.h"
#include "render/report_block.h"

namespace Zuno {

int64_t steadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TaskTick taskTick(int64_t lastSent, int16_t delaySeconds, int64_t now) {
    // Any time under one second, 0 included, counts as a clock not yet started.
    if (lastSent / kNanosPerSecond == 0)
        return TaskTick::Start;
    const int64_t elapsed = (now - lastSent) / kNanosPerSecond;
    // Whole seconds, compared strictly: with delay 5 the task is due once 6 whole seconds have
    // passed; a delay of -1 is due at once.
    return elapsed > delaySeconds ? TaskTick::Due : TaskTick::Wait;
}

Outgoing prepareSending(const ZunoMSG& source, SerialCounter& serials) {
    Outgoing out;
    out.message = source.clone();
    out.message->seq = serials.take();
    out.result = encodeToSend(*out.message, out.frame);
    if (out.ok()) {
        out.hex = toHex(out.frame, 0, out.frame.size(), " ");
        out.block = reportBlock(">> ", out.frame, out.message.get());
    } else {
        out.block = encodeErrorBlock(out.result, out.message->toString());
    }
    return out;
}

} // namespace Zuno
