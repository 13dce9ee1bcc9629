// Lines of the address dumps beyond the catalogue's goldens.
#include <gtest/gtest.h>

#include <string>

#include "dump_lines.h"
#include "protocol/address.h"

using zt::bodyOf;
using zt::lineOf;

// The two units are stored byte-swapped. The dump shows the text in the other byte order as UTF-8,
// and the hex shows the bytes as held.
TEST(AddressDump, SwappedAddressAndAlikeClasses) {
    Zuno::ZunoGeocoding17Resp reply;
    reply.address = {char16_t(0xFFFE), char16_t(0x4100)};
    EXPECT_EQ(lineOf(reply.toString(), "\"address\""), "    \"address\" : \"\xEF\xBB\xBF" "A (0xFF FE 41 00)\", \n");

    Zuno::ZunoGeocoding97Resp en;
    en.address = reply.address;
    // Both reply classes render the same body; only the command line differs.
    EXPECT_EQ(bodyOf(en), bodyOf(reply));

    // With MCC bit 15 set, 0xA7 shows MNC 0x102 as 258 and the phone with its ASCII bytes, just as
    // 0x17 does.
    Zuno::ZunoGeocoding17 cell;
    cell.MCC = 0x81CC;
    cell.MNC = 0x0102;
    cell.phone = "138";
    Zuno::ZunoGeocodingA7 a7;
    a7.MCC = cell.MCC;
    a7.MNC = cell.MNC;
    a7.phone = cell.phone;
    EXPECT_EQ(bodyOf(a7), bodyOf(cell));
    EXPECT_EQ(lineOf(a7.toString(), "\"MNC\""), "    \"MNC\" : \"258 (0x102)\", \n");
    EXPECT_EQ(lineOf(a7.toString(), "\"phone\""), "    \"phone\" : \"138 (0x31 33 38)\", \n");

    Zuno::ZunoGeocoding1A gps;
    gps.speed = 7;
    Zuno::ZunoGeocoding2A utc;
    utc.speed = 7;
    EXPECT_EQ(bodyOf(utc), bodyOf(gps));
}
