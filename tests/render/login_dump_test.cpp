// Body lines of the login and heartbeat dumps beyond the catalogue's goldens.
#include <gtest/gtest.h>

#include <string>

#include "dump_lines.h"
#include "protocol/login.h"

using zt::lineOf;

// Each case sets only the power word and compares that one line. The expected lines show the word
// over 100 as volts (420 gives 4.2V) and the raw word in four hex digits; 65535 still reads 100%.
TEST(Ping23Dump, VoltageLine) {
    const struct {
        uint16_t powerLevel;
        const char* line;
    } cases[] = {
        {420, "    \"powerLevel\":\"100% | 4.2V (0x01a4)\",\n"},
        {300, "    \"powerLevel\":\"0% | 3V (0x012c)\",\n"},
        {377, "    \"powerLevel\":\"35% | 3.77V (0x0179)\",\n"},
        {365, "    \"powerLevel\":\"0% | 3.65V (0x016d)\",\n"},
        {401, "    \"powerLevel\":\"81% | 4.01V (0x0191)\",\n"},
        {65535, "    \"powerLevel\":\"100% | 655.35V (0xffff)\",\n"},
    };
    for (const auto& c : cases) {
        Zuno::ZunoPing23 m;
        m.powerLevel = c.powerLevel;
        EXPECT_EQ(lineOf(m.toString(), "\"powerLevel\""), c.line);
    }
}

TEST(LoginDump, TimeZoneLanguageAndImeiLines) {
    Zuno::ZunoLogin m;
    // The 15 digits are shown in the hex with a leading 0, padding them to 16; the 17-digit IMEI
    // further down is padded to 18 the same way.
    m.imei = "123456789012345"; // as built, before any encode
    m.type = 0x1234;            // no row
    // 530 with the west flag reads GMT-0530. 530 is 0x212, the high digits of the expected word
    // 0x2128. The language is left unset here, which reads Error.
    m.TimeZoneAndLanguage.timeZone = 530;
    m.TimeZoneAndLanguage.westZone = 1;
    const std::string text = m.toString();
    EXPECT_EQ(lineOf(text, "\"imei\""), "    \"imei\":\"123456789012345 (0x0123456789012345)\",\n");
    EXPECT_EQ(lineOf(text, "\"type\""), "    \"type\":\" (0x1234)\",\n");
    EXPECT_EQ(lineOf(text, "\"TimeZone\""), "        \"TimeZone\": \"GMT-0530\",\n");
    EXPECT_EQ(lineOf(text, "\"Language\""), "        \"Language\": \"Error\"\n");
    EXPECT_EQ(lineOf(text, "\"_DATA\""), "        \"_DATA\": \" (0x2128)\",\n");

    const struct {
        uint8_t language;
        const char* text;
    } languages[] = {{1, "ZH"}, {2, "EN"}, {3, "EN"}};
    // Languages 2 and 3 both read EN.
    for (const auto& l : languages) {
        m.TimeZoneAndLanguage.language = l.language;
        EXPECT_EQ(lineOf(m.toString(), "\"Language\""), std::string("        \"Language\": \"") + l.text + "\"\n");
    }
    // The kept reserved bit shows in the word; a longer IMEI is written whole.
    m.TimeZoneAndLanguage.zoneReserved = 1;
    // The word moves from 0x2128 to 0x212f once the reserved bit is set and language 3 is kept
    // from the loop.
    m.imei = "01234567890123456";
    EXPECT_EQ(lineOf(m.toString(), "\"_DATA\""), "        \"_DATA\": \" (0x212f)\",\n");
    EXPECT_EQ(lineOf(m.toString(), "\"imei\""), "    \"imei\":\"01234567890123456 (0x01234567890123456)\",\n");
}

// Here 3 has no name, though the login dump names language 3 EN.
TEST(Ping13Dump, LanguageWordOutsideItsNames) {
    Zuno::ZunoPing13 m;
    m.languageOrExt = 3;
    EXPECT_EQ(lineOf(m.toString(), "\"languageOrExt\""), "    \"languageOrExt\":\" (0x0003)\",\n");
}
