// The tables that name protocol numbers, checked against each other: the
// codec's class table (which the analyser, the client and the keyword lookup
// read) and the packet names; and the classes it gives a typed and a
// received frame. (That every keyword but ALERT19 has a builder
// of its class: the shipped models' test.)
#include <gtest/gtest.h>

#include <cstdio>
#include <ios>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "protocol/address.h"
#include "protocol/alarm.h"
#include "protocol/bike.h"
#include "protocol/command.h"
#include "protocol/gps.h"
#include "protocol/lbs.h"
#include "protocol/login.h"
#include "protocol/message_classes.h"
#include "protocol/time_sync.h"

namespace {

using Zuno::LengthRule;
using Zuno::MessageClass;

std::type_index typeOf(const Zuno::ZunoMSG& m) { return std::type_index(typeid(m)); }

// A length field that `rule` takes: its own value, or for a rule that takes
// any length one that no exact rule of the same protocol number claims.
uint16_t lengthFor(const MessageClass& c, LengthRule MessageClass::*rule) {
    const LengthRule& r = c.*rule;
    if (r.kind != LengthRule::Any) return r.value;
    std::set<uint16_t> claimed;
    for (const MessageClass& other : Zuno::messageClasses())
        if (other.protocol == c.protocol && (other.*rule).kind != LengthRule::Any) claimed.insert((other.*rule).value);
    uint16_t length = 5;
    while (claimed.count(length)) ++length;
    return length;
}

TEST(ClassTables, EveryClassCarriesItsNumberAndHasAName) {
    std::set<std::string> names;
    std::set<std::type_index> types;
    for (const MessageClass& c : Zuno::messageClasses()) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(names.insert(c.name).second) << "listed twice";
        const auto msg = c.make();
        EXPECT_TRUE(types.insert(typeOf(*msg)).second) << "two rows make one class";
        EXPECT_EQ(msg->command, c.protocol) << "the constructor and kProtocol disagree";
        EXPECT_FALSE(Zuno::ZunoMSG::commandName(c.protocol).empty()) << "no packet name";
        // A class the terminal sends, named in model and flow files, is
        // never taken for a frame the platform sends.
        if (c.keyword) {
            EXPECT_EQ(c.received.kind, LengthRule::Never);
        }
    }
}

// Every row the analyser or the client can choose is reached by some length,
// and what they choose is the row's class: no row shadows another.
TEST(ClassTables, TypedAndReceivedFramesReachEveryClass) {
    for (const MessageClass& c : Zuno::messageClasses()) {
        SCOPED_TRACE(c.name);
        const std::type_index type = typeOf(*c.make());
        if (c.typed.kind != LengthRule::Never) {
            const MessageClass* typed = Zuno::typedClass(c.protocol, lengthFor(c, &MessageClass::typed));
            ASSERT_NE(typed, nullptr);
            EXPECT_EQ(typeOf(*typed->make()), type);
        }
        if (c.received.kind != LengthRule::Never) {
            const MessageClass* received = Zuno::receivedClass(c.protocol, lengthFor(c, &MessageClass::received));
            ASSERT_NE(received, nullptr);
            EXPECT_EQ(typeOf(*received->make()), type);
        }
    }
}

// Each keyword names one protocol number, and the keyword lookup finds it.
TEST(ClassTables, EveryKeywordNamesItsNumberOnce) {
    std::set<std::string> keywords;
    for (const Zuno::CommandKeyword& k : Zuno::commandKeywords()) {
        EXPECT_TRUE(keywords.insert(k.keyword).second) << k.keyword << " listed twice";
        EXPECT_EQ(Zuno::protocolNumber(k.keyword), k.number) << k.keyword;
        EXPECT_NE(k.number, Zuno::kNoKeyword) << k.keyword;
    }
}

// The class a protocol number and a length field select, or none (null).
struct Choice {
    uint8_t protocol;
    uint16_t length;
    const std::type_info* type;
};

// Each row's object from `make`: default-constructed, of the row's class.
void expectChoices(std::unique_ptr<Zuno::ZunoMSG> (*make)(uint8_t, uint16_t), const std::vector<Choice>& rows) {
    for (const Choice& c : rows) {
        auto msg = make(c.protocol, c.length);
        SCOPED_TRACE(testing::Message() << std::hex << int(c.protocol) << " length " << std::dec << c.length);
        if (!c.type) {
            EXPECT_EQ(msg, nullptr);
            continue;
        }
        ASSERT_NE(msg, nullptr);
        EXPECT_EQ(typeOf(*msg), std::type_index(*c.type));
        EXPECT_EQ(msg->command, c.protocol);
        EXPECT_EQ(msg->seq, 0);
    }
}

// The analyser's choice of a typed frame's class.
TEST(ClassChoice, TypedFrameByProtocolNumberAndLengthField) {
    expectChoices(Zuno::makeTypedMessage,
                  {
                      {0x01, 5, &typeid(Zuno::ZunoLoginResp)},
                      {0x01, 17, &typeid(Zuno::ZunoLogin)},
                      {0x01, 6, &typeid(Zuno::ZunoLogin)},
                      {0x13, 5, &typeid(Zuno::ZunoPong13)},
                      {0x13, 10, &typeid(Zuno::ZunoPing13)},
                      {0x23, 5, &typeid(Zuno::ZunoPong23)},
                      {0x23, 11, &typeid(Zuno::ZunoPing23)},
                      {0x1F, 13, &typeid(Zuno::ZunoSyncTime1F)},
                      {0x1F, 11, &typeid(Zuno::ZunoSyncTime1FResp)},
                      {0x8A, 5, &typeid(Zuno::ZunoSyncTime)},
                      {0x8A, 11, &typeid(Zuno::ZunoSyncTimeResp)},
                      {0x2D, 5, &typeid(Zuno::ZunoGpsLocResp)},
                      {0x2D, 38, &typeid(Zuno::ZunoGpsLoc2D)},
                      {0x2E, 5, &typeid(Zuno::ZunoLbsInfoResp)},
                      {0x2E, 60, &typeid(Zuno::ZunoLbsInfo2E)},
                      {0x22, 5, &typeid(Zuno::ZunoGpsLoc22)},
                      {0x28, 59, &typeid(Zuno::ZunoLbsInfo28)},
                      {0xA0, 34, &typeid(Zuno::ZunoGpsLocA0)},
                      {0x26, 5, &typeid(Zuno::ZunoAlertResp)},
                      {0x26, 37, &typeid(Zuno::ZunoAlert26)},
                      // The bike frames are the terminal's whatever their length.
                      {0x32, 5, &typeid(Zuno::ZunoBikeLoc32)},
                      {0x33, 5, &typeid(Zuno::ZunoBikeAlert33)},
                      {0x17, 36, &typeid(Zuno::ZunoGeocoding17)},
                      {0x17, 37, &typeid(Zuno::ZunoGeocoding17Resp)},
                      {0x17, 5, &typeid(Zuno::ZunoGeocoding17Resp)},
                      {0x80, 42, &typeid(Zuno::ZunoAction80Resp)},
                      {0x80, 41, &typeid(Zuno::ZunoAction80)},
                      {0x97, 5, &typeid(Zuno::ZunoGeocoding97Resp)},
                      {0x00, 5, nullptr},
                      {0x70, 5, nullptr},
                      {0x94, 5, nullptr},
                      {0xFF, 5, nullptr},
                  });
}

// The client's choice of a received frame's class.
TEST(ClassChoice, ReceivedFrameByProtocolNumberAndLengthField) {
    expectChoices(Zuno::makeReceivedMessage,
                  {
                      {0x01, 5, &typeid(Zuno::ZunoLoginResp)},
                      {0x01, 6, nullptr},
                      {0x13, 5, &typeid(Zuno::ZunoPong13)},
                      {0x13, 10, nullptr},
                      {0x1F, 11, &typeid(Zuno::ZunoSyncTime1FResp)},
                      {0x1F, 13, nullptr},
                      {0x23, 5, &typeid(Zuno::ZunoPong23)},
                      {0x2D, 5, &typeid(Zuno::ZunoGpsLocResp)},
                      {0x2D, 30, nullptr},
                      {0x2E, 5, &typeid(Zuno::ZunoLbsInfoResp)},
                      {0x8A, 11, &typeid(Zuno::ZunoSyncTimeResp)},
                      {0x8A, 5, nullptr},
                      {0x26, 5, &typeid(Zuno::ZunoAlertResp)},
                      {0x26, 37, nullptr},
                      {0x32, 5, &typeid(Zuno::ZunoBikeLoc32Resp)},
                      {0x32, 40, nullptr},
                      {0x33, 5, &typeid(Zuno::ZunoBikeAlert33Resp)},
                      {0x17, 36, nullptr},
                      {0x17, 37, &typeid(Zuno::ZunoGeocoding17Resp)},
                      {0x17, 200, &typeid(Zuno::ZunoGeocoding17Resp)},
                      {0x97, 45, nullptr},
                      {0x97, 46, &typeid(Zuno::ZunoGeocoding97Resp)},
                      {0x80, 5, &typeid(Zuno::ZunoAction80)},
                      {0x80, 42, &typeid(Zuno::ZunoAction80)},
                      {0x70, 5, nullptr},
                      {0x94, 5, nullptr},
                  });
}

// The keyword of a model names its protocol number.
TEST(Keywords, EveryKeywordGivesItsNumber) {
    const char* keywords[] = {"LOGIN", "PING13", "PING23", "GPS10", "GPS12", "GPS22", "GPS24", "GPSA0",
                              "GPS2D", "LBS18", "LBS28", "LBSA1", "LBS2E", "WIFI2C", "WIFIA2", "WIFIC3",
                              "TIME8A", "TIME1F", "ALERT16", "ALERT19", "ALERTA5", "ALERT26", "ALERT95",
                              "ALERTA3", "ALERT27", "ALERTA4", "GPSBIKE32", "ALERTBIKE33", "GEO1A",
                              "GEO2A", "GEO17", "GEOA7", "CMD21", "CMD80RESP", "CMD81"};
    for (const std::string k : keywords) {
        unsigned expected = 0;
        if (k == "LOGIN")
            expected = 0x01;
        else if (k == "CMD80RESP")
            expected = 0x80;
        else
            std::sscanf(k.substr(k.size() - 2).c_str(), "%x", &expected);
        EXPECT_EQ(Zuno::protocolNumber(k), expected) << k;
    }
}

TEST(Keywords, TrimmedAndUpperCasedOrUnknown) {
    const struct {
        const char* name;
        unsigned number;
    } cases[] = {{"  gps12\t", 0x12}, {"Login", 0x01}, {"GPS12X", 0xFF}, {"", 0xFF},
                 {"GPS 12", 0xFF},    {"cmd80resp\n", 0x80}, {"登录", 0xFF}};
    for (const auto& c : cases)
        EXPECT_EQ(Zuno::protocolNumber(c.name), c.number) << c.name;
}

} // namespace
