// CONNECT: the order of its checks and the will fields.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "encode_guard.h"
#include "mqtt/connect.h"
#include "support/test_util.h"

using zt::hex;

namespace {

// A CONNECT that every check accepts. Flags 0x02 set only the clean-session bit, so no will, user
// name or password is expected. Each case below changes one or two fields from this, so its code
// names the first check that fails.
vmqtt::MqttConnect validConnect() {
    vmqtt::MqttConnect m;
    m.protocolName = "MQTT";
    m.protocolLevel = 4;
    m.connectFlags = 0x02;
    m.keepAlive = 60;
    m.clientId = "abc";
    return m;
}

} // namespace

// The expected codes fix the order of the checks: emptying both the protocol name and the client
// id gives -1, not -2, so the protocol name is checked first. The 23-character id passes while 24
// characters give -2.
TEST(ConnectChecks, CodesComeInTheirOrder) {
    const struct {
        const char* what;
        std::function<void(vmqtt::MqttConnect&)> change;
        int expected;
    } cases[] = {
        {"valid", [](vmqtt::MqttConnect&) {}, 0},
        {"lower-case protocol name", [](vmqtt::MqttConnect& m) { m.protocolName = "mqtt"; }, -1},
        {"protocol name of 3.1", [](vmqtt::MqttConnect& m) { m.protocolName = "MQIsdp"; }, -1},
        {"protocol name before client id",
         [](vmqtt::MqttConnect& m) {
             m.protocolName = "";
             m.clientId = "";
         },
         -1},
        {"23 letters and digits", [](vmqtt::MqttConnect& m) { m.clientId = "abcdefghijABCDEFGHIJ012"; }, 0},
        {"24 characters", [](vmqtt::MqttConnect& m) { m.clientId = "abcdefghijABCDEFGHIJ0123"; }, -2},
        {"hyphen", [](vmqtt::MqttConnect& m) { m.clientId = "a-b"; }, -2},
        {"underscore", [](vmqtt::MqttConnect& m) { m.clientId = "a_b"; }, -2},
        {"empty client id", [](vmqtt::MqttConnect& m) { m.clientId = ""; }, -2},
        {"line feed after the id", [](vmqtt::MqttConnect& m) { m.clientId = "abc\n"; }, -2},
        {"NUL inside the id", [](vmqtt::MqttConnect& m) { m.clientId = std::string("ab\0c", 4); }, -2},
        {"user name without password flag",
         [](vmqtt::MqttConnect& m) {
             // 0x82 is the user-name flag (bit 7) with clean session but without the password flag
             // (bit 6); a user-name flag without the password flag is refused with -4.
             m.connectFlags = 0x82;
             m.userName = "u";
         },
         -4},
        {"password without user name flag",
         [](vmqtt::MqttConnect& m) {
             m.connectFlags = 0x42;
             m.password = "p";
         },
         -4},
        {"flags set, user name empty",
         [](vmqtt::MqttConnect& m) {
             // 0xC2 sets both flags. A text left empty under its flag gives the same code as a
             // text given with its flag clear: -5 for the user name and -6 for the password.
             m.connectFlags = 0xC2;
             m.password = "p";
         },
         -5},
        {"flags set, password empty",
         [](vmqtt::MqttConnect& m) {
             m.connectFlags = 0xC2;
             m.userName = "u";
         },
         -6},
        {"flags clear, user name given", [](vmqtt::MqttConnect& m) { m.userName = "u"; }, -5},
        {"flags clear, password given", [](vmqtt::MqttConnect& m) { m.password = "p"; }, -6},
        {"will topic over 65535 bytes",
         [](vmqtt::MqttConnect& m) {
             // 0x06 adds the will flag (bit 2). 65536 bytes is one more than a two-byte length
             // prefix can state, so the encode is refused with -10.
             m.connectFlags = 0x06;
             m.willTopic.assign(65536, 't');
         },
         -10},
        {"password over 65535 bytes",
         [](vmqtt::MqttConnect& m) {
             m.connectFlags = 0xC2;
             m.userName = "u";
             m.password.assign(65536, 'p');
         },
         -10},
    };
    // Each case starts from a new valid CONNECT, so no change carries over into the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = validConnect();
        c.change(m);
        EXPECT_EQ(encodeGuarded(m), c.expected);
    }
}

TEST(ConnectChecks, WillFieldsTravelOnlyWithTheWillFlag) {
    auto m = validConnect();
    m.willTopic = "w/t";
    m.willMessage = "bye";
    std::vector<uint8_t> out;
    ASSERT_EQ(m.encode(out), 0);
    // The remaining length 0x0F = 15 is 6 for the prefixed "MQTT", 1 for the level, 1 for the
    // flags, 2 for the keep alive and 5 for the prefixed "abc". The will texts set above add
    // nothing.
    EXPECT_EQ(hex(out), "10 0F 00 04 4D 51 54 54 04 02 00 3C 00 03 61 62 63");

    // Decoding follows the same flags: with the will flag clear the bytes
    // after the client id are not a will topic.
    vmqtt::MqttConnect back;
    out.insert(out.end(), {0x00, 0x01, 0x78});
    ASSERT_EQ(back.decode(out), static_cast<int>(out.size()));
    EXPECT_EQ(back.clientId, "abc");
    EXPECT_EQ(back.willTopic, "");
}
