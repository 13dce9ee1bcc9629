// The names of the packets by their protocol number.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "protocol/message.h"

namespace {

// Numbers that have a name: each lookup of every number.
int namedCommands() {
    int named = 0;
    for (unsigned p = 0; p <= 0xFF; ++p)
        named += Zuno::ZunoMSG::commandName(static_cast<uint8_t>(p)).empty() ? 0 : 1;
    return named;
}

} // namespace

// A number without a row has no name, and looking it up adds none: 62
// numbers have a name, also after every number was looked up.
TEST(CommandName, LookupsNeverInsert) {
    const struct Case {
        uint8_t protocol;
        const char* name;
    } cases[] = {
        {0xFF, "UNKNOW"}, {0x8A, "校时包"}, {0x00, "IP请求包, IP回复包"}, {0xC3, "后视镜WIFI信息采集包"},
        {0x99, ""},       {0x02, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Zuno::ZunoMSG::commandName(c.protocol), c.name) << int(c.protocol);
    EXPECT_EQ(namedCommands(), 62);
    EXPECT_EQ(namedCommands(), 62);
}

TEST(CommandName, AnswersFromManyThreadsAtOnce) {
    std::vector<std::thread> threads;
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 2000; ++i) {
                if (Zuno::ZunoMSG::commandName(0x01) != "登录") ++wrong[t];
                if (!Zuno::ZunoMSG::commandName(static_cast<uint8_t>(0x40 + t)).empty()) ++wrong[t];
            }
        });
    for (auto& th : threads) th.join();
    for (int w : wrong) EXPECT_EQ(w, 0);
}
