#pragma once
// An encode that must leave what it refuses untouched.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "mqtt/mqtt_message.h"
#include "support/test_util.h"

// Encodes into a vector holding one byte; the result code and, when the
// encode failed, whether the vector and remainingLength stayed untouched.
inline int encodeGuarded(vmqtt::MqttMessage& m) {
    std::vector<uint8_t> out = zt::bytes("EE");
    const uint32_t before = m.remainingLength;
    const int rc = m.encode(out);
    if (rc < 0) {
        EXPECT_EQ(zt::hex(out), "EE");
        EXPECT_EQ(m.remainingLength, before);
    }
    return rc;
}
