// The one rule for what breaks, hides or reorders a line, and the text as
// drawn on one line.
#include <gtest/gtest.h>

#include <QChar>
#include <QString>

#include "widgets/one_line.h"

namespace {

struct CharCase {
    const char* name;
    char16_t c;
    const char* drawn; // UTF-8; what stands for the character on the line
    bool endsParagraph;
    bool breaksLine;
};

class OneLineTest : public ::testing::TestWithParam<CharCase> {};

// Each character between others: drawn as the table says, the rest as it is.
TEST_P(OneLineTest, DrawsTheCharacter) {
    const CharCase& c = GetParam();
    const QChar ch(c.c);
    const QString drawn = QString::fromUtf8(c.drawn);
    EXPECT_EQ(drawn::oneLine(QStringLiteral("ab") + ch + QStringLiteral("cd")), "ab" + drawn + "cd");
    EXPECT_EQ(drawn::disturbsLine(ch), drawn != QString(ch));
    EXPECT_EQ(drawn::endsParagraph(ch), c.endsParagraph);
    EXPECT_EQ(drawn::breaksLine(ch), c.breaksLine);
    // What it draws draws as it stands.
    EXPECT_EQ(drawn::oneLine(drawn), drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, OneLineTest,
    ::testing::Values(
        // Line breaks.
        CharCase{"line_feed", u'\n', "↵", true, true}, CharCase{"carriage_return", u'\r', "\\u000D", true, true},
        CharCase{"line_separator", 0x2028, "\\u2028", false, true},
        CharCase{"paragraph_separator", 0x2029, "\\u2029", true, true},
        // Other controls.
        CharCase{"nul", 0x0000, "\\u0000", false, false}, CharCase{"tab", u'\t', "\\u0009", false, false},
        CharCase{"vertical_tab", 0x000B, "\\u000B", false, false},
        CharCase{"form_feed", 0x000C, "\\u000C", false, false},
        CharCase{"escape", 0x001B, "\\u001B", false, false}, CharCase{"delete", 0x007F, "\\u007F", false, false},
        CharCase{"next_line", 0x0085, "\\u0085", false, false},
        // Direction marks.
        CharCase{"left_to_right_mark", 0x200E, "\\u200E", false, false},
        CharCase{"right_to_left_mark", 0x200F, "\\u200F", false, false},
        CharCase{"arabic_letter_mark", 0x061C, "\\u061C", false, false},
        // Embeddings, overrides and the pop that ends them.
        CharCase{"left_to_right_embedding", 0x202A, "\\u202A", false, false},
        CharCase{"right_to_left_embedding", 0x202B, "\\u202B", false, false},
        CharCase{"pop_directional_formatting", 0x202C, "\\u202C", false, false},
        CharCase{"left_to_right_override", 0x202D, "\\u202D", false, false},
        CharCase{"right_to_left_override", 0x202E, "\\u202E", false, false},
        // Isolates.
        CharCase{"left_to_right_isolate", 0x2066, "\\u2066", false, false},
        CharCase{"right_to_left_isolate", 0x2067, "\\u2067", false, false},
        CharCase{"first_strong_isolate", 0x2068, "\\u2068", false, false},
        CharCase{"pop_directional_isolate", 0x2069, "\\u2069", false, false},
        // Text, drawn as it is: invisible characters that neither break nor
        // reorder, a letter of a right-to-left script, what the escapes are
        // made of.
        CharCase{"zero_width_space", 0x200B, "\u200B", false, false},
        CharCase{"zero_width_joiner", 0x200D, "\u200D", false, false},
        CharCase{"soft_hyphen", 0x00AD, "\u00AD", false, false},
        CharCase{"no_break_space", 0x00A0, "\u00A0", false, false},
        CharCase{"hebrew_letter", 0x05D0, "\u05D0", false, false}, CharCase{"han", 0x4E2D, "中", false, false},
        CharCase{"backslash", u'\\', "\\", false, false}, CharCase{"return_symbol", 0x21B5, "↵", false, false},
        CharCase{"blank", u' ', " ", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every character the rule takes, and no other: the controls, the line and
// paragraph separators, the direction marks, and every character whose
// direction class is an embedding, override or isolate, or the pop of one.
TEST(OneLine, TakesTheControlsSeparatorsAndDirectionCharacters) {
    int taken = 0;
    for (int u = 0; u <= 0xFFFF; ++u) {
        const QChar c(static_cast<char16_t>(u));
        const QChar::Direction d = c.direction();
        const bool explicitDirection = d == QChar::DirLRE || d == QChar::DirRLE || d == QChar::DirLRO ||
                                       d == QChar::DirRLO || d == QChar::DirPDF || d == QChar::DirLRI ||
                                       d == QChar::DirRLI || d == QChar::DirFSI || d == QChar::DirPDI;
        const QChar::Category k = c.category();
        const bool wanted = k == QChar::Other_Control || k == QChar::Separator_Line || k == QChar::Separator_Paragraph ||
                            explicitDirection || u == 0x061C || u == 0x200E || u == 0x200F;
        EXPECT_EQ(drawn::disturbsLine(c), wanted) << std::hex << u;
        taken += wanted ? 1 : 0;
    }
    // 65 controls, 2 separators, 9 embeddings, overrides and isolates, 3 marks.
    EXPECT_EQ(taken, 79);
}

// Characters beyond the 16-bit range stand as they are, their pair whole.
TEST(OneLine, KeepsPairsOfSurrogates) {
    const QString face = QString::fromUcs4(U"\U0001F600");
    EXPECT_EQ(drawn::oneLine("a" + face + "\u200F"), "a" + face + "\\u200F");
}

} // namespace
