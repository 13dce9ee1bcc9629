#pragma once
// A serial counter of the program's, moved on to a given next number.

#include <cstdint>

#include "connection/flow_tick.h"

namespace zt {

// Takes numbers from `serials`, fresh, until the next it gives is `next`.
inline void advanceTo(Zuno::SerialCounter& serials, uint16_t next) {
    for (uint16_t n = Zuno::SerialCounter::kFirst; n != next; ++n)
        serials.take();
}

} // namespace zt
