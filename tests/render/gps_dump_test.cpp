// Lines of the GPS location dumps beyond the catalogue's goldens.
#include <gtest/gtest.h>

#include <string>

#include "protocol/gps.h"

// ACC 1 reads High, and both 0 and 2 read Low. With MCC bit 15 set, 0x22 prints MNC with two hex
// digits and 0xA0 with four; clearing the bit returns 0xA0 to two.
TEST(GpsDump, AccTextsAndMncWidth) {
    struct Case {
        uint8_t ACC;
        const char* line;
    };
    for (const Case& c : {Case{1, "    \"ACC\" : \"High (0x01)\", \n"}, Case{2, "    \"ACC\" : \"Low (0x02)\", \n"},
                          Case{0, "    \"ACC\" : \"Low (0x00)\", \n"}}) {
        Zuno::ZunoGpsLoc24 m;
        m.ACC = c.ACC;
        EXPECT_NE(m.toString().find(c.line), std::string::npos) << int(c.ACC);
    }
    Zuno::ZunoGpsLoc22 narrow;
    Zuno::ZunoGpsLocA0 wide;
    narrow.MCC = wide.MCC = 0x81CC;
    narrow.MNC = wide.MNC = 2;
    EXPECT_NE(narrow.toString().find("    \"MNC\" : \"2 (0x02)\", \n"), std::string::npos);
    EXPECT_NE(wide.toString().find("    \"MNC\" : \"2 (0x0002)\", \n"), std::string::npos);
    wide.MCC = 0x01CC;
    EXPECT_NE(wide.toString().find("    \"MNC\" : \"2 (0x02)\", \n"), std::string::npos);
}
