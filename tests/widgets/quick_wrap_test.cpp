// Which lines an edit kept quick wraps anywhere: those whose runs between
// blanks the ordinary wrapping would take long over; at the bound, one below
// and one above, and every notation of a frame of up to 2 KB below it.
#include <gtest/gtest.h>

#include <QString>

#include "widgets/quick_wrap.h"

namespace {

// `count` hexadecimal digits, one unbroken run.
QString digits(int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += QLatin1Char("0123456789ABCDEF"[i % 16]);
    return text;
}

// `bytes` bytes written as `before` + two digits + `after` each, the last
// one without `after` (as a frame is typed).
QString frame(int bytes, const QString& before, const QString& after) {
    QString text;
    for (int i = 0; i < bytes; ++i)
        text += before + QStringLiteral("7A") + (i + 1 < bytes ? after : QString());
    return text;
}

// `runs` runs of `length` digits, one `blank` between two.
QString runs(int runs, int length, QChar blank) {
    QString text;
    for (int i = 0; i < runs; ++i)
        text += (i > 0 ? QString(blank) : QString()) + digits(length);
    return text;
}

struct WrapCase {
    const char* name;
    QString line;
    bool anywhere;
};

class QuickWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(QuickWrapTest, WrapsAnywhereOnlyPastTheBound) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(quickwrap::wrapsAnywhere(c.line), c.anywhere) << c.line.size() << " characters";
}

const QChar kSpace(' ');
const QChar kTab('\t');
const QChar kNoBreakSpace(0x00A0);
constexpr int kBound = quickwrap::kRunChars;

INSTANTIATE_TEST_SUITE_P(
    Lines, QuickWrapTest,
    ::testing::Values(
        WrapCase{"empty", QString(), false},
        // One run at the bound.
        WrapCase{"run_below", digits(kBound - 1), false},
        WrapCase{"run_at", digits(kBound), false},
        WrapCase{"run_above", digits(kBound + 1), true},
        // Many runs: 16 of a quarter of the bound count as one run at it.
        WrapCase{"quarters_at", runs(16, kBound / 4, kSpace), false},
        WrapCase{"quarters_above", runs(17, kBound / 4, kSpace), true},
        WrapCase{"quarters_one_longer", runs(16, kBound / 4, kSpace) + QLatin1Char('0'), true},
        // Two runs joined by a blank the layout does not break at.
        WrapCase{"tab_between", runs(2, kBound / 2 + 1, kTab), false},
        WrapCase{"no_break_space_between", runs(2, kBound / 2 + 1, kNoBreakSpace), true},
        // A frame of 2 KB in every notation the analyser reads.
        WrapCase{"2kb_digits", frame(2048, QString(), QString()), false},
        WrapCase{"2kb_blanks", frame(2048, QString(), QStringLiteral(" ")), false},
        WrapCase{"2kb_commas", frame(2048, QString(), QStringLiteral(",")), false},
        WrapCase{"2kb_0x_commas", frame(2048, QStringLiteral("0x"), QStringLiteral(",")), false},
        WrapCase{"2kb_0x_comma_blank", frame(2048, QStringLiteral("0x"), QStringLiteral(", ")), false},
        // The longest frame there is: 65,541 bytes.
        WrapCase{"longest_frame_digits", digits(131082), true},
        WrapCase{"longest_frame_blanks", frame(65541, QString(), QStringLiteral(" ")), false}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

} // namespace
