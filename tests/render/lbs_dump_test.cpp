// Lines of the cell-information dumps beyond the catalogue's goldens.
#include <gtest/gtest.h>

#include <string>

#include "protocol/lbs.h"

// 0x28 ignores MCC bit 15 and widens its hex only for a larger value, so 0x1234 shows four digits.
// 0xA1 pads MNC to four digits while bit 15 is set.
TEST(LbsDump, MncWidthOnlyIn0xA1) {
    Zuno::ZunoLbsInfo28 m28;
    Zuno::ZunoLbsInfoA1 a1;
    m28.MCC = a1.MCC = 0x81CC;
    m28.MNC = a1.MNC = 1;
    EXPECT_NE(m28.toString().find("    \"MNC\" : \"1 (0x01)\", \n"), std::string::npos);
    EXPECT_NE(a1.toString().find("    \"MNC\" : \"1 (0x0001)\", \n"), std::string::npos);
    m28.MNC = 0x1234;
    EXPECT_NE(m28.toString().find("    \"MNC\" : \"4660 (0x1234)\", \n"), std::string::npos);
    a1.MCC = 0x01CC;
    EXPECT_NE(a1.toString().find("    \"MNC\" : \"1 (0x01)\", \n"), std::string::npos);
}
