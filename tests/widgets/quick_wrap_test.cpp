// When an edit kept quick wraps anywhere: when the runs between blanks of its
// text, all its lines together, would take the ordinary wrapping long; at the
// bound, one below and one above, for one line and for many, and every
// notation of a frame of up to 2 KB below it. When it wraps at blanks again:
// only once they come to half the bound, one below, at and one above it.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTextDocument>

#include "support/sample_frames.h"
#include "widgets/quick_wrap.h"

namespace {

// `count` hexadecimal digits, one unbroken run.
QString digits(int count) {
    const QString sixteen = QStringLiteral("0123456789ABCDEF");
    return sixteen.repeated(count / 16 + 1).left(count);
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
    QString line; // or lines, one line feed between two
    bool anywhere;
};

// The weight of a box holding `text`, weighed whole as the box does when it
// is kept quick (the box's own tests follow it through every change).
long long weightInABox(const QString& text) {
    QTextDocument box;
    box.setPlainText(text);
    quickwrap::DocumentWeight weight;
    weight.recount(box);
    return weight.total();
}

// A box that wraps at blanks.
class QuickWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(QuickWrapTest, WrapsAnywhereOnlyPastTheBound) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(quickwrap::wrapsAnywhere(weightInABox(c.line), false), c.anywhere) << c.line.size() << " characters";
}

// A box that wraps anywhere.
class QuickWrapBackTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(QuickWrapBackTest, WrapsAtBlanksAgainOnlyAtHalfTheBound) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(quickwrap::wrapsAnywhere(weightInABox(c.line), true), c.anywhere) << c.line.size() << " characters";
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
        WrapCase{"longest_frame_blanks", frame(65541, QString(), QStringLiteral(" ")), false},
        // Runs of up to a few hundred characters weigh nothing.
        WrapCase{"short_runs", runs(20000, quickwrap::kShortRun, kSpace), false},
        WrapCase{"short_runs_one_longer", runs(20000, quickwrap::kShortRun, kSpace) + QLatin1Char('0'), false}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- many lines

// `count` lines, each `line`.
QString times(int count, const QString& line) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << line;
    return lines.join(QLatin1Char('\n'));
}

// The sample frames the input box holds at start-up, and `lines` under them.
QString underSamples(const QStringList& lines) {
    QStringList all;
    for (const char* f : zt::kSampleFrames)
        all << QString::fromLatin1(f);
    return (all + lines).join(QLatin1Char('\n'));
}

// Two lines of 11,585 digits weigh just below one run at the bound, two of
// 11,586 just above it.
constexpr int kHalfSquare = 11585;
static_assert(2LL * kHalfSquare * kHalfSquare <= 1LL * kBound * kBound, "");
static_assert(2LL * (kHalfSquare + 1) * (kHalfSquare + 1) > 1LL * kBound * kBound, "");

INSTANTIATE_TEST_SUITE_P(
    Boxes, QuickWrapTest,
    ::testing::Values(
        // One run at the bound under the sample frames.
        WrapCase{"samples_run_below", underSamples({digits(kBound - 1)}), false},
        WrapCase{"samples_run_at", underSamples({digits(kBound)}), false},
        WrapCase{"samples_run_above", underSamples({digits(kBound + 1)}), true},
        // Lines that each stay below the bound, together at it and past it.
        WrapCase{"two_lines_below", times(2, digits(kHalfSquare)), false},
        WrapCase{"two_lines_above", times(2, digits(kHalfSquare + 1)), true},
        WrapCase{"quarter_lines_at", times(16, digits(kBound / 4)), false},
        WrapCase{"quarter_lines_above", times(17, digits(kBound / 4)), true},
        WrapCase{"quarter_lines_and_a_short_one", times(16, digits(kBound / 4)) + QStringLiteral("\n0"), false},
        WrapCase{"quarter_lines_last_longer", times(15, digits(kBound / 4)) + "\n" + digits(kBound / 4 + 1), true},
        // Frames of 8 KB typed without blanks, each a run at the bound.
        WrapCase{"8kb_frames_50", times(50, digits(kBound)), true},
        WrapCase{"8kb_frames_200", times(200, digits(kBound)), true},
        // Frames of 2 KB as the box holds them: a few in any notation, and
        // any number typed with blanks between their bytes.
        WrapCase{"2kb_frames_each_notation",
                underSamples({frame(2048, QString(), QString()), frame(2048, QString(), QStringLiteral(" ")),
                              frame(2048, QString(), QStringLiteral(",")), frame(2048, QStringLiteral("0x"), QStringLiteral(",")),
                              frame(2048, QStringLiteral("0x"), QStringLiteral(", "))}),
                false},
        WrapCase{"2kb_frames_0x_commas_two", times(2, frame(2048, QStringLiteral("0x"), QStringLiteral(","))), false},
        WrapCase{"2kb_frames_blanks_500", times(500, frame(2048, QString(), QStringLiteral(" "))), false}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// One line of 11,585 digits weighs just below half the bound, one of 11,586
// just above it; eight runs of a quarter of the bound weigh half of it.
static_assert(1LL * kHalfSquare * kHalfSquare <= quickwrap::kBlanksWeight, "");
static_assert(1LL * (kHalfSquare + 1) * (kHalfSquare + 1) > quickwrap::kBlanksWeight, "");
static_assert(8LL * (kBound / 4) * (kBound / 4) == quickwrap::kBlanksWeight, "");

INSTANTIATE_TEST_SUITE_P(
    Back, QuickWrapBackTest,
    ::testing::Values(
        WrapCase{"empty", QString(), false},
        // Between half the bound and the bound the box keeps wrapping anywhere.
        WrapCase{"run_above_the_bound", digits(kBound + 1), true},
        WrapCase{"run_at_the_bound", digits(kBound), true},
        WrapCase{"two_lines_just_below_the_bound", times(2, digits(kHalfSquare)), true},
        WrapCase{"2kb_frames_digits_16", underSamples({times(16, frame(2048, QString(), QString()))}), true},
        // At half the bound, one line.
        WrapCase{"run_above_half", digits(kHalfSquare + 1), true},
        WrapCase{"run_below_half", digits(kHalfSquare), false},
        // At half the bound, many lines.
        WrapCase{"quarter_lines_9", times(9, digits(kBound / 4)), true},
        WrapCase{"quarter_lines_8_last_longer", times(7, digits(kBound / 4)) + "\n" + digits(kBound / 4 + 1), true},
        WrapCase{"quarter_lines_8", times(8, digits(kBound / 4)), false},
        WrapCase{"quarter_lines_7", times(7, digits(kBound / 4)), false},
        WrapCase{"2kb_frames_digits_8", underSamples({times(8, frame(2048, QString(), QString()))}), false},
        WrapCase{"2kb_frames_commas_4", times(4, frame(2048, QString(), QStringLiteral(","))), true},
        WrapCase{"2kb_frames_commas_3", times(3, frame(2048, QString(), QStringLiteral(","))), false},
        WrapCase{"2kb_frames_0x_commas_2", times(2, frame(2048, QStringLiteral("0x"), QStringLiteral(","))), true},
        WrapCase{"2kb_frames_0x_commas_1", frame(2048, QStringLiteral("0x"), QStringLiteral(",")), false},
        WrapCase{"2kb_frames_blanks_500", times(500, frame(2048, QString(), QStringLiteral(" "))), false}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

} // namespace
