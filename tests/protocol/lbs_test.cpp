// Multi-cell LBS reports (0x18, 0x28, 0x2E, 0xA1) and the 0x2E reply:
// catalogue rows and the rules the rows do not show.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/catalogue.h"
#include "protocol/lbs.h"
#include "protocol/location_util.h"
#include "support/test_util.h"

using zt::bytes;
using zt::hex;

namespace {

// Catalogue rows for the parameterised suite below, each a name, a message factory, a whole frame
// and a file name. In Lbs28Example the length byte 0x3B (59) covers the protocol byte, 54 content
// bytes, the two-byte serial and the CRC, so the frame is 59 + 5 = 64 bytes. LbsA1Wide has MCC 81
// CC with the high bit set, so its MNC takes two bytes (00 01) and its length grows to 0x3C.
// Lbs18Long frames the same content after 79 79 with a two-byte length.
std::vector<CatalogueRow> lbsRows() {
    return {
        {"Lbs28Example", makeOf<Zuno::ZunoLbsInfo28>(),
         "78 78 3B 28 14 01 02 03 04 05 01 CC 01 12 34 00 AB CD 3C 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 05 00 01 00 01 C8 7B 0D 0A",
         "lbs_28_example.txt"},
        {"Lbs18Example", makeOf<Zuno::ZunoLbsInfo18>(),
         "78 78 3A 18 14 01 02 03 04 05 01 CC 01 12 34 00 AB CD 3C 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 01 C3 3C 0D 0A",
         "lbs_18_example.txt"},
        {"Lbs18Long", makeOf<Zuno::ZunoLbsInfo18>(),
         "79 79 00 3A 18 14 01 02 03 04 05 01 CC 01 12 34 00 AB CD 3C 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 01 A4 E6 0D 0A",
         "lbs_18_long.txt"},
        {"Lbs2E", makeOf<Zuno::ZunoLbsInfo2E>(),
         "78 78 3B 2E 14 01 02 03 04 05 01 CC 01 12 34 00 AB CD 3C 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 05 00 01 00 02 16 2E 0D 0A",
         "lbs_2e.txt"},
        {"LbsA1Wide", makeOf<Zuno::ZunoLbsInfoA1>(),
         "78 78 3C A1 14 01 02 03 04 05 81 CC 00 01 12 34 00 AB CD 3C 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 05 00 02 00 03 24 FB 0D 0A",
         "lbs_a1_wide.txt"},
        {"LbsA1Narrow", makeOf<Zuno::ZunoLbsInfoA1>(),
         "78 78 3B A1 14 01 02 03 04 05 01 CC 01 12 34 00 AB CD 3C 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 05 00 01 00 03 07 B4 0D 0A",
         ""},
        {"LbsResp", makeOf<Zuno::ZunoLbsInfoResp>(),
         "78 78 05 2E 00 01 90 20 0D 0A",
         "lbs_resp.txt"},
        {"Lbs28Sample", makeOf<Zuno::ZunoLbsInfo28>(),
         "78 78 3B 28 10 01 0D 02 02 02 01 CC 00 28 7D 00 1F 71 3E 28 7D 00 1F 72 31 28 7D 00 1E 23 2D 28 7D 00 1F 40 18 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 FF 00 02 00 05 B1 4B 0D 0A",
         "lbs_28_sample.txt"},
    };
}

// 36 zero bytes, one six-byte record (LAC 2, cell id 3, RSSI 1) for each of cells 2 to 7. With the
// 6-byte time, 2-byte MCC, 1-byte MNC and cell 1, this gives 51 bytes, which is the whole 0x18
// content before its language word.
const std::string kZeroCells = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                               "00 00 00 00 00 00 00 00";

// The message of the worked example: 2020-01-02 03:04:05, MCC 460, MNC 1,
// cell 1 = LAC 0x1234, cell id 0xABCD, RSSI 0x3C, the other cells zero.
template <class M>
void fillExample(M& m) {
    // Six BCD-like bytes, one each for year, month, day, hour, minute and second: 14 01 02 03 04
    // 05.
    m.time = 0x140102030405ull;
    // 460 is 0x01CC, sent as 01 CC; its high bit is clear, so even 0xA1 keeps a one-byte MNC.
    m.MCC = 460;
    m.MNC = 1;
    // CellRecord is initialised in the order LAC, cell id, RSSI.
    m.lists[0] = Zuno::CellRecord{0x1234, 0x00ABCD, 0x3C};
    m.language = 1;
    m.seq = 1;
}

// The tests call this on 0x18, 0x28, 0x2E and 0xA1 messages and dereference the result, so each of
// those types must be a ZunoLbsInfo18 or derive from it; otherwise the cast yields null.
Zuno::ZunoLbsInfo18* asLbs(Zuno::ZunoMSG* m) { return dynamic_cast<Zuno::ZunoLbsInfo18*>(m); }

} // namespace

INSTANTIATE_TEST_SUITE_P(Lbs, CatalogueTest, ::testing::ValuesIn(lbsRows()), catalogueName);

TEST(LbsInfo, WorkedExampleEncodesFromItsFields) {
    Zuno::ZunoLbsInfo28 m28;
    fillExample(m28);
    m28.timeOffset = 5;
    // The 0x28 frame carries the timing advance byte 05 after the last cell and before language 00
    // 01 and serial 00 01.
    EXPECT_EQ(hex(zt::encodeFresh(m28)),
              "78 78 3B 28 14 01 02 03 04 05 01 CC 01 12 34 00 AB CD 3C " + kZeroCells + " 05 00 01 00 01 C8 7B 0D 0A");
    // 59 = 1 protocol byte + 54 content bytes + 2 serial bytes + 2 CRC bytes; encode stores it in
    // the message.
    EXPECT_EQ(m28.len, 59);
    EXPECT_EQ(m28.crc, 0xC87B);

    Zuno::ZunoLbsInfo18 m18;
    fillExample(m18);
    // 0x18 has no timing advance byte, so its length is one less: 0x3A (58).
    EXPECT_EQ(hex(zt::encodeFresh(m18)),
              "78 78 3A 18 14 01 02 03 04 05 01 CC 01 12 34 00 AB CD 3C " + kZeroCells + " 00 01 00 01 C3 3C 0D 0A");

    Zuno::ZunoLbsInfoResp reply;
    reply.seq = 1;
    // The reply has no content: length 5 is protocol, serial and CRC.
    EXPECT_EQ(hex(zt::encodeFresh(reply)), "78 78 05 2E 00 01 90 20 0D 0A");

    // Decoding gives the fields back; the timing advance is the byte after the last cell.
    Zuno::ZunoLbsInfo28 back;
    ASSERT_EQ(back.decode(zt::encodeFresh(m28)), 0);
    EXPECT_EQ(back.time, m28.time);
    EXPECT_EQ(back.MCC, 460);
    EXPECT_EQ(back.MNC, 1);
    EXPECT_EQ(back.lists, m28.lists);
    EXPECT_EQ(back.timeOffset, 5);
    EXPECT_EQ(back.language, 1);
    EXPECT_EQ(back.seq, 1);
}

// Only 0xA1 reads the high bit of MCC (0x81CC) as a sign for a two-byte MNC. The other types write
// one MNC byte, so 258 (0x0102) goes out as its low byte 02.
TEST(LbsInfo, MncWidthFollowsMccOnlyIn0xA1) {
    struct Case {
        std::function<std::unique_ptr<Zuno::ZunoMSG>()> make;
        uint16_t MCC;
        uint8_t length;
        const char* mccMnc;
    };
    const Case cases[] = {
        {makeOf<Zuno::ZunoLbsInfo18>(), 0x81CC, 58, "81 CC 02"}, {makeOf<Zuno::ZunoLbsInfo28>(), 0x81CC, 59, "81 CC 02"},
        {makeOf<Zuno::ZunoLbsInfo2E>(), 0x81CC, 59, "81 CC 02"}, {makeOf<Zuno::ZunoLbsInfoA1>(), 0x81CC, 60, "81 CC 01 02"},
        {makeOf<Zuno::ZunoLbsInfoA1>(), 0x01CC, 59, "01 CC 02"},
    };
    for (const auto& c : cases) {
        auto m = c.make();
        asLbs(m.get())->MCC = c.MCC;
        asLbs(m.get())->MNC = 258;
        // The last cell's RSSI and the language come after the MNC, so reading them back shows the
        // later fields shift along with a wider MNC.
        asLbs(m.get())->lists[6].RSSI = 0x77;
        asLbs(m.get())->language = 0x0102;
        const auto frame = zt::encodeFresh(*m);
        const std::string what = "command " + std::to_string(m->command);
        ASSERT_EQ(frame.size(), c.length + 5u) << what;
        EXPECT_EQ(frame[2], c.length) << what;
        const std::string mccMnc = c.mccMnc;
        // Offset 10 is after 78 78, the length byte, the protocol byte and the 6-byte time. (size
        // + 1) / 3 turns the hex text into a byte count: "81 CC 01 02" is 11 characters, giving 4
        // bytes.
        EXPECT_EQ(hex({frame.begin() + 10, frame.begin() + 10 + (mccMnc.size() + 1) / 3}), mccMnc) << what;

        auto back = c.make();
        ASSERT_EQ(back->decode(frame), 0) << what;
        EXPECT_EQ(asLbs(back.get())->MCC, c.MCC) << what;
        // Only the 60-byte frame (0xA1 with the high MCC bit) carries MNC whole; the others return
        // the low byte 2.
        EXPECT_EQ(asLbs(back.get())->MNC, c.length == 60 ? 258 : 2) << what;
        EXPECT_EQ(asLbs(back.get())->lists[6].RSSI, 0x77) << what;
        EXPECT_EQ(asLbs(back.get())->language, 0x0102) << what;
    }
}

// A cell id takes three bytes on the wire: 0xFFABCDEF goes out as AB CD EF and comes back as
// 0x00ABCDEF, while LAC and RSSI keep their full widths.
TEST(LbsInfo, CellIdTravelsAsItsLow24Bits) {
    Zuno::ZunoLbsInfo28 m;
    m.lists[3] = Zuno::CellRecord{0xFFFF, 0xFFABCDEF, 0xFF};
    const auto frame = zt::encodeFresh(m);
    // cell 4 starts at content offset 9 + 3 * 6
    const auto content = zt::contentOf(frame);
    // 27 = 9 + 3 * 6, where 9 is the 6-byte time, the 2-byte MCC and the 1-byte MNC.
    EXPECT_EQ(hex({content.begin() + 27, content.begin() + 33}), "FF FF AB CD EF FF");
    Zuno::ZunoLbsInfo28 back;
    ASSERT_EQ(back.decode(frame), 0);
    EXPECT_EQ(back.lists[3].CellID, 0x00ABCDEFu);
    EXPECT_EQ(back.lists[3].LAC, 0xFFFF);
}

// The minimum content sizes follow from the layouts: 0x18 needs 53 bytes, 0x28 and 0x2E need 54
// (53 plus the timing byte), and 0xA1 needs 54, or 55 when the MCC high bit widens MNC.
TEST(LbsInfo, ContentShorterThanItsLayoutIsRefused) {
    const auto example = zt::contentOf(bytes("78 78 3B 28 14 01 02 03 04 05 01 CC 01 12 34 00 AB CD 3C " + kZeroCells +
                                             " 05 00 01 00 01 C8 7B 0D 0A")); // 54 bytes
    // Truncates, or pads with zeros, to exactly n bytes.
    auto sized = [](std::vector<uint8_t> c, size_t n) {
        c.resize(n, 0);
        return c;
    };
    auto wide = example;
    // Content offset 6 is the first MCC byte. Setting its high bit and inserting 00 at offset 8
    // turns MNC 01 into the two-byte 00 01.
    wide[6] |= 0x80;
    wide.insert(wide.begin() + 8, 0x00); // 55 bytes
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Zuno::ZunoMSG>()> make;
        uint8_t command;
        std::vector<uint8_t> content;
        int expected;
    };
    const Case cases[] = {
        {"0x18 full", makeOf<Zuno::ZunoLbsInfo18>(), 0x18, sized(example, 53), 0},
        {"0x18 short", makeOf<Zuno::ZunoLbsInfo18>(), 0x18, sized(example, 52), Zuno::kErrContentShort},
        {"0x28 as 0x18", makeOf<Zuno::ZunoLbsInfo28>(), 0x28, sized(example, 53), Zuno::kErrContentShort},
        {"0x2E short", makeOf<Zuno::ZunoLbsInfo2E>(), 0x2E, sized(example, 53), Zuno::kErrContentShort},
        {"0xA1 narrow", makeOf<Zuno::ZunoLbsInfoA1>(), 0xA1, example, 0},
        {"0xA1 wide", makeOf<Zuno::ZunoLbsInfoA1>(), 0xA1, wide, 0},
        {"0xA1 wide short", makeOf<Zuno::ZunoLbsInfoA1>(), 0xA1, sized(wide, 54), Zuno::kErrContentShort},
        {"0x28 longer than its layout", makeOf<Zuno::ZunoLbsInfo28>(), 0x28, sized(example, 56), 0},
    };
    // Each content is wrapped in a fresh frame for the given command before being decoded; extra
    // bytes beyond the layout are accepted (56 for 0x28).
    for (const auto& c : cases) EXPECT_EQ(c.make()->decode(zt::frameAround(c.command, c.content, 3)), c.expected) << c.what;
}
