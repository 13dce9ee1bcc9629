// The check of a frame sent as typed: its length, stop bytes and CRC.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "connection/raw_frame.h"
#include "protocol/message.h"
#include "protocol/helpers.h"
#include "support/test_util.h"

namespace {

// A well-formed frame of the given protocol number and content (serial 1).
std::string frameHex(uint8_t protocol, const std::string& contentHex, bool longFrame = false) {
    const std::vector<uint8_t> f = zt::frameAround(protocol, zt::bytes(contentHex), 1, longFrame);
    return Zuno::toHex(f, 0, f.size(), "");
}

std::string bad(std::string hex, std::size_t fromEnd, const std::string& replacement) {
    return hex.replace(hex.size() - fromEnd, replacement.size(), replacement);
}

TEST(RawFrame, StopAndCrcWherePlacedByTheLengthField) {
    const std::string ten = frameHex(0x70, "");
    struct Row {
        std::string hex;
        int result;
    };
    const Row rows[] = {
        {ten, 0},
        {frameHex(0x70, "0102", true), 0},
        {bad(ten, 4, "0A0D"), Zuno::kErrStopBytes},
        {bad(ten, 8, "FFFF"), Zuno::kErrCrc},
        {"787806700001" + ten.substr(12), Zuno::kErrFrameShort},   // length one past the end
        {"787800700001" + ten.substr(12), Zuno::kErrContentShort}, // length 0
        // The CRC of no bytes is 0: without the length check these passed.
        {"797900000D0A00000000", Zuno::kErrContentShort},          // long, length 0
        {"7979000200000D0A0000", Zuno::kErrContentShort},          // long, length 2
        {"7878057000010D0A", Zuno::kErrTooShort},                  // 8 bytes
        {"787804010001D90D0A", Zuno::kErrTooShort},                // 9 bytes
        {ten + "00", 0},                                        // trailing byte ignored
    };
    for (const Row& r : rows)
        EXPECT_EQ(Zuno::checkRawFrame(zt::bytes(r.hex.size() ? r.hex : "00")), r.result) << r.hex;
}

} // namespace
