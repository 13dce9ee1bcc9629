// Lines of the command dumps beyond the catalogue's goldens.
#include <gtest/gtest.h>

#include <string>

#include "dump_lines.h"
#include "protocol/command.h"
#include "protocol/helpers.h"

using zt::bodyOf;
using zt::lineOf;

// Coding 0 is named UTF16-BE, and the flag shows the full unsigned 32-bit value. The content
// appears as text with its UTF-8 bytes, and an empty content still prints the empty hex.
TEST(CommandDump, CodingFlagAndContentLines) {
    Zuno::ZunoAction21 m;
    m.coding = 0;
    m.flag = 0xFFFFFFFF;
    m.content = u"é";
    const std::string text = m.toString();
    EXPECT_EQ(lineOf(text, "\"coding\""), "    \"coding\" : \"UTF16-BE (0x00)\", \n");
    EXPECT_EQ(lineOf(text, "\"flag\""), "    \"flag\" : \"4294967295 (0xffffffff)\", \n");
    EXPECT_EQ(lineOf(text, "\"content\""), "    \"content\" : \"é (0xC3 A9)\", \n");

    m.content.clear();
    EXPECT_EQ(lineOf(m.toString(), "\"content\""), "    \"content\" : \" (0x)\", \n");
}

// With noLanguage set, 0x80 shows the content as UTF-8 bytes even for language 1. It keeps the
// spaces and leaves out the AlertAndLang line.
TEST(CommandDump, Action80WithoutPairShowsUtf8WhateverTheLanguage) {
    Zuno::ZunoAction80 m;
    m.noLanguage = 1;
    m.AlertAndLang.language = 1;
    m.content = u" 好 ";
    const std::string text = m.toString();
    EXPECT_EQ(lineOf(text, "\"command\""), "    \"command\" : \"在线指令 - LM12及其衍生协议 (0x80)\",\n");
    EXPECT_EQ(lineOf(text, "\"content\""), "    \"content\" : \" 好  (0x20 E5 A5 BD 20)\", \n") << "not trimmed";
    EXPECT_EQ(text.find("AlertAndLang"), std::string::npos);
}

// With language 1 the hex is UTF-16BE, two bytes per unit. The hex shows the trailing zero units,
// while the text drops them.
TEST(CommandDump, RepliesTrimAndShowThePadding) {
    Zuno::ZunoAction80Resp m;
    m.AlertAndLang.language = 1;
    m.content = std::u16string(u"ok") + std::u16string(2, char16_t(0));
    EXPECT_EQ(lineOf(m.toString(), "\"content\""), "    \"content\" : \"ok (0x00 6F 00 6B 00 00 00 00)\", \n");

    Zuno::ZunoAction81 r;
    r.content = m.content;
    r.AlertAndLang = m.AlertAndLang;
    EXPECT_EQ(bodyOf(r), bodyOf(m)) << "0x81 renders as the 0x80 text message";
}

// The text message's field holds 30 bytes: its dump shows the text that the
// frame beside it carries, cut where the encoder cuts it.
TEST(CommandDump, TextMessageShowsTheTextAsSent) {
    // Language 1 takes two bytes per unit, and languages 0 and 2 take one per ASCII letter. A
    // character or surrogate pair that would cross byte 30 is dropped whole: 14 letters plus an
    // emoji keep 28 bytes, and 16 units of 好 keep 15.
    struct Case {
        const char* what;
        std::u16string text;
        uint8_t language;
        std::string shown;
        size_t bytes; // text bytes in the field
    };
    const Case cases[] = {
        {"31 letters", std::u16string(30, u'x') + u"y", 2, std::string(30, 'x'), 30},
        {"sequence across the end", std::u16string(29, u'x') + u"你", 0, std::string(29, 'x'), 29},
        {"16 units", std::u16string(16, u'好'), 1, "好好好好好好好好好好好好好好好", 30},
        {"pair across the end", std::u16string(14, u'x') + u"\U0001F600", 1, std::string(14, 'x'), 28},
        {"fits", u"ok", 2, "ok", 2},
    };
    for (const Case& c : cases) {
        Zuno::ZunoAction80Resp m;
        m.content = c.text;
        m.AlertAndLang.language = c.language;
        std::vector<uint8_t> frame;
        ASSERT_EQ(m.encode(frame), 0) << c.what;
        // The text begins at frame offset 9, and the dump's hex must match exactly the bytes sent
        // there.
        const std::string sent = Zuno::toHex(frame, 9, c.bytes, " ");
        EXPECT_EQ(lineOf(m.toString(), "\"content\""), "    \"content\" : \"" + c.shown + " (0x" + sent + ")\", \n")
            << c.what;
        // The byte after the text is zero, so the cut leaves no part of a character behind.
        EXPECT_EQ(frame[9 + c.bytes], 0) << c.what << ": padding after the text";
    }
}
