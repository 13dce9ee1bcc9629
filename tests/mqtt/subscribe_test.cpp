// SUBACK and UNSUBSCRIBE append what they decode to the lists they hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mqtt/subscribe.h"
#include "support/test_util.h"

using zt::bytes;
using zt::hex;

// A reused object keeps growing: the second SUBACK replaces packetId with 2 but appends its code
// 80 after 00 01, and the two UNSUBSCRIBE decodes leave both filters in order.
TEST(DecodeAppends, ListsAndTextsGrow) {
    vmqtt::MqttSuback ack;
    ASSERT_EQ(ack.decode(bytes("90 04 00 01 00 01")), 6);
    ASSERT_EQ(ack.decode(bytes("90 03 00 02 80")), 5);
    EXPECT_EQ(ack.packetId, 2);
    EXPECT_EQ(hex(ack.returnCodes), "00 01 80");

    vmqtt::MqttUnsubscribe un;
    ASSERT_EQ(un.decode(bytes("A2 07 00 0A 00 03 61 2F 62")), 9);
    ASSERT_EQ(un.decode(bytes("A2 07 00 0B 00 03 63 2F 64")), 9);
    EXPECT_EQ(un.topicFilters, (std::vector<std::string>{"a/b", "c/d"}));
}
