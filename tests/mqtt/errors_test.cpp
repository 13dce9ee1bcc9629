// A behaviour of every packet class (mqtt/*.cpp), hence not named after one.
// Refused encodes leave the caller's vector and the object's remaining length
// as they were; refused decodes read nothing outside the vector.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "encode_guard.h"
#include "mqtt/mqtt.h"
#include "support/test_util.h"

using zt::bytes;

// Each case builds one object whose encode must return the expected code. encodeGuarded also
// checks that every refusal left the caller's one-byte vector and the remaining length as they
// were.
TEST(EncodeRefusals, ListsTextsAndLengths) {
    // 65535 is the most a two-byte length prefix can state. tooLong is one past it and longest is
    // exactly at it, so the pair pins the boundary from both sides.
    const std::string tooLong(65536, 'x');
    const std::string longest(65535, 'x');
    const struct {
        const char* what;
        std::function<std::unique_ptr<vmqtt::MqttMessage>()> make;
        int expected;
    } cases[] = {
        {"subscribe without entries", [] { return std::make_unique<vmqtt::MqttSubscribe>(); }, -8},
        {"unsubscribe without filters", [] { return std::make_unique<vmqtt::MqttUnsubscribe>(); }, -9},
        {"publish topic over 65535",
         [&] {
             auto m = std::make_unique<vmqtt::MqttPublish>();
             m->topicName = tooLong;
             return m;
         },
         -10},
        {"publish topic of 65535",
         [&] {
             auto m = std::make_unique<vmqtt::MqttPublish>();
             m->topicName = longest;
             return m;
         },
         0},
        {"subscribe filter over 65535",
         [&] {
             auto m = std::make_unique<vmqtt::MqttSubscribe>();
             // The too-long filter comes after a valid one, so the refusal must also leave no
             // bytes of the first entry in the vector.
             m->subscriptions = {{0, "a"}, {1, tooLong}};
             return m;
         },
         -10},
        {"unsubscribe filter over 65535",
         [&] {
             auto m = std::make_unique<vmqtt::MqttUnsubscribe>();
             m->topicFilters = {"a", tooLong};
             return m;
         },
         -10},
        {"puback length past the field",
         [] {
             auto m = std::make_unique<vmqtt::MqttPuback>();
             // 268435456 is 2^28, one past 268435455, the largest value a four-byte
             // remaining-length field holds. A length set this large is refused with -7 rather
             // than written.
             m->remainingLength = 268435456;
             return m;
         },
         -7},
        {"ping length of 32 bits",
         [] {
             auto m = std::make_unique<vmqtt::MqttPing>();
             m->remainingLength = 0xFFFFFFFF;
             return m;
         },
         -7},
        {"publish payload one past the field",
         [] {
             auto m = std::make_unique<vmqtt::MqttPublish>();
             m->topicName = "a/b";
             // Topic "a/b" takes 2 + 3 = 5 bytes and QoS 0 carries no identifier. This payload
             // therefore brings the computed remaining length to 268435456, again one past the
             // field.
             m->payload.resize(268435456 - 5);
             return m;
         },
         -7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = c.make();
        EXPECT_EQ(encodeGuarded(*m), c.expected);
    }
}

TEST(DecodeRefusals, CutShortOrMalformedPackets) {
    using vmqtt::kErrExtraBytes;
    using vmqtt::kErrLengthField;
    using vmqtt::kErrTruncated;
    // Each factory gives a new object per case, so no case decodes into what an earlier one left.
    const auto ping = [] { return std::unique_ptr<vmqtt::MqttMessage>(new vmqtt::MqttPing()); };
    const auto puback = [] { return std::unique_ptr<vmqtt::MqttMessage>(new vmqtt::MqttPuback()); };
    const auto publish = [] { return std::unique_ptr<vmqtt::MqttMessage>(new vmqtt::MqttPublish()); };
    const auto connect = [] { return std::unique_ptr<vmqtt::MqttMessage>(new vmqtt::MqttConnect()); };
    const auto subscribe = [] { return std::unique_ptr<vmqtt::MqttMessage>(new vmqtt::MqttSubscribe()); };
    const auto suback = [] { return std::unique_ptr<vmqtt::MqttMessage>(new vmqtt::MqttSuback()); };
    // 196 zero bytes after a four-byte PUBACK make a 200-byte vector. Decode reports all 200 even
    // though the packet itself is only four bytes.
    const std::string trailing196 = [] {
        std::string s;
        for (int i = 0; i < 196; ++i) s += " 00";
        return s;
    }();
    // A length field whose fourth byte still has bit 7 set gives kErrLengthField whether or not a
    // fifth byte follows. "32 05" is QoS 1, so its five remaining bytes hold only the topic and no
    // identifier. "00 FF" claims a 255-byte protocol name inside a remaining length of 6.
    const struct {
        const char* what;
        std::function<std::unique_ptr<vmqtt::MqttMessage>()> make;
        std::string packet;
        int expected;
    } cases[] = {
        {"empty", ping, "", kErrTruncated},
        {"fixed header only", ping, "C0", kErrTruncated},
        {"length field cut", publish, "30 80", kErrTruncated},
        {"length field cut after three", publish, "30 FF FF FF", kErrTruncated},
        {"five-byte length field", publish, "30 FF FF FF FF 7F", kErrLengthField},
        {"five-byte field, nothing after", publish, "30 80 80 80 80", kErrLengthField},
        {"identifier cut", puback, "40 02 00", kErrTruncated},
        {"identifier past the packet's end", puback, "40 01 00 01", kErrTruncated},
        {"200 bytes, remaining length 2", puback, "40 02 00 01" + trailing196, 200},
        {"topic past the packet's end", publish, "30 03 00 03 61 2F 62", kErrTruncated},
        {"QoS 1 without identifier", publish, "32 05 00 03 61 2F 62", kErrTruncated},
        {"subscribe entry cut", subscribe, "82 04 00 0A 00 03 61 2F 62 01", kErrTruncated},
        {"subscribe entry without QoS", subscribe, "82 07 00 0A 00 03 61 2F 62", kErrTruncated},
        {"suback of remaining length 1", suback, "90 01 00 0A", kErrTruncated},
        {"connect: user name flag, no user name", connect,
         "10 0C 00 04 4D 51 54 54 04 82 00 0A 00 00", kErrTruncated},
        {"connect: text length past the end", connect, "10 06 00 FF 4D 51 54 54", kErrTruncated},
        // Bytes inside the packet that no field holds would be lost when the
        // packet is written again (found by the MQTT fuzz target).
        {"ping with a body", ping, "C0 02 01 02", kErrExtraBytes},
        {"puback with a third byte", puback, "40 03 00 01 02", kErrExtraBytes},
        {"connect with a byte after its texts", connect, "10 0F 00 04 4D 51 54 54 04 02 00 3C 00 02 63 31 FF",
         kErrExtraBytes},
    };
    // The result is either a negative error code or, for the 200-byte case, the size of the whole
    // vector.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.make()->decode(bytes(c.packet)), c.expected);
    }
}
