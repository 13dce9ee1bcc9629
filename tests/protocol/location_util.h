#pragma once
// Helpers of the location report tests: encoding into a fresh vector (frames
// around a content: zt::frameAround; the content of a frame: zt::contentOf).

#include <cstdint>
#include <vector>

#include "protocol/message.h"
#include "support/test_util.h"

namespace zt {

inline std::vector<uint8_t> encodeFresh(Zuno::ZunoMSG& m, int* result = nullptr) {
    std::vector<uint8_t> out;
    const int rc = m.encode(out);
    if (result) *result = rc;
    return out;
}

} // namespace zt
