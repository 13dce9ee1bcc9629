// Lines of the WiFi location dumps beyond the catalogue's goldens.
#include <gtest/gtest.h>

#include <string>

#include "protocol/wifi.h"

namespace {

// `n` entries of distinct addresses and strengths.
Zuno::WifiList entries(size_t n) {
    Zuno::WifiList list;
    for (size_t i = 0; i < n; ++i) list.emplace_back(0x100000000000ull + i, static_cast<uint8_t>(i));
    return list;
}

} // namespace

TEST(WifiDump, LongAndEmptyLists) {
    Zuno::ZunoWifiLoc2C m;
    m.wifiArray = entries(300); // possible only in memory
    const std::string text = m.toString();
    EXPECT_NE(text.find("    \"wifiCount\" : \"300 (0x12c)\", \n"), std::string::npos);
    auto count = [&](const std::string& piece) {
        size_t n = 0;
        for (size_t p = text.find(piece); p != std::string::npos; p = text.find(piece, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("\"MAC\""), 300u);
    // Closings with a comma: cells 1 to 6 and entries 1 to 299; without: cell 7 and entry 300.
    EXPECT_EQ(count("        }, \n"), 6u + 299u);
    EXPECT_EQ(count("        } \n    ], \n"), 2u);

    Zuno::ZunoWifiInfoA2 a2;
    a2.MCC = 0x81CC;
    a2.MNC = 1;
    const std::string empty = a2.toString();
    EXPECT_NE(empty.find("    \"MNC\" : \"1 (0x0001)\", \n"), std::string::npos);
    EXPECT_NE(empty.find("    \"wifiCount\" : \"0 (0x00)\", \n    \"wifiArray\" : [\n    ], \n"), std::string::npos);
}
