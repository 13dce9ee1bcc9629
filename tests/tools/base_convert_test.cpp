// Number-base conversion on digit strings.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tools/base_convert.h"

using namespace Tools;

namespace {

// The plain algorithm: one long division by outBase per result digit.
std::string referenceConvert(const std::string& s, int inBase, int outBase) {
    // Maps a digit to its index in kBaseDigits. From the cases below, that order is 0-9, A-Z, a-z,
    // then '!' (62) and '#' (63).
    auto value = [](char c) { return static_cast<int>(std::string(kBaseDigits).find(c)); };
    std::string d = s, r;
    while (!d.empty()) {
        std::string q;
        int rem = 0;
        for (char c : d) {
            // Schoolbook long division: the running remainder takes the next input digit, and the
            // quotient digit is rem / outBase.
            rem = rem * inBase + value(c);
            // Below outBase the quotient digit is 0 and rem carries on unchanged. Example "FF"
            // from 16 to 64: the first F gives rem 15 and quotient digit 0; the second gives 255,
            // so the quotient digit is 3 and rem is 63.
            if (rem < outBase) {
                q += '0';
            } else {
                q += kBaseDigits[rem / outBase];
                rem %= outBase;
            }
        }
        // The final remainder is the lowest remaining result digit, so digits are prepended. In
        // the example, 63 gives '#' first, then the next pass over "3" gives '3', making "3#".
        r.insert(r.begin(), kBaseDigits[rem]);
        const size_t nz = q.find_first_not_of('0');
        // Leading zeros of the quotient are stripped; an all-zero quotient ends the loop. Input
        // "0" therefore still yields one digit, "0".
        d = nz == std::string::npos ? std::string() : q.substr(nz);
    }
    return r;
}

} // namespace

// Several cases go beyond 64 bits: 2^64 and 2^128 - 1 in both directions. Leading zeros are
// dropped and both letter cases are used: "zz" in base 64 is 61 * 64 + 61 = 3965.
TEST(ConvertBase, BetweenBasesAndBeyondSixtyFourBits) {
    struct Case {
        const char* in;
        int inBase, outBase;
        const char* out;
    };
    const Case cases[] = {
        {"FF", 16, 2, "11111111"},
        {"FF", 16, 64, "3#"},
        {"#", 64, 10, "63"},
        {"!#", 64, 16, "FBF"},
        {"18446744073709551616", 10, 16, "10000000000000000"},
        {"10000000000000000", 16, 10, "18446744073709551616"},
        {"340282366920938463463374607431768211455", 10, 16, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
        {"000101", 2, 10, "5"},
        {"007", 10, 10, "7"},
        {"zz", 64, 10, "3965"},
        {"1", 2, 64, "1"},
        {"10", 64, 2, "1000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convertBase(c.in, c.inBase, c.outBase), c.out) << c.in << " " << c.inBase << "->" << c.outBase;
}

TEST(ConvertBase, ZerosGiveZeroInEveryBase) {
    // Output bases 2 through 64, each reached from both "0" and a run of zeros.
    for (int out = 2; out <= 64; ++out) {
        EXPECT_EQ(convertBase("0", 10, out), "0") << out;
        EXPECT_EQ(convertBase("000", 2, out), "0") << out;
    }
}

TEST(ConvertBase, RefusesBadBasesAndDigits) {
    // A base outside 2..64, a digit outside the input base, or an empty text each gives an empty
    // result.
    EXPECT_EQ(convertBase("11", 1, 10), "");
    EXPECT_EQ(convertBase("11", 2, 65), "");
    EXPECT_EQ(convertBase("11", 0, 10), "");
    EXPECT_EQ(convertBase("12", 2, 10), "");
    EXPECT_EQ(convertBase("", 10, 2), "");
}

// Several result digits are taken per division; every pair of bases must give
// what one division per digit gives, zeros inside the result included.
TEST(ConvertBase, AgreesWithOneDivisionPerDigit) {
    // A fixed seed makes every run draw the same strings, so any failure can be reproduced.
    std::mt19937 gen(20261210);
    for (int in = 2; in <= 64; ++in) {
        for (int out = 2; out <= 64; ++out) {
            std::uniform_int_distribution<int> digit(0, in - 1);
            std::uniform_int_distribution<int> length(1, 40);
            for (int k = 0; k < 2; ++k) {
                std::string s(static_cast<size_t>(length(gen)), '0');
                for (char& c : s) c = kBaseDigits[digit(gen)];
                // Replacing the first digit with "1" and twenty zeros gives a non-zero lead
                // followed by a long zero run. The k == 1 string may instead begin with zero
                // digits.
                if (k == 0) s.replace(0, 1, "1" + std::string(20, '0')); // long runs of zero digits
                // ASSERT ends the test at the first disagreement, so one bad pair of bases does
                // not flood the output.
                ASSERT_EQ(convertBase(s, in, out), referenceConvert(s, in, out)) << s << " " << in << "->" << out;
            }
        }
    }
}

TEST(ConvertBase, LongNumberRoundTrips) {
    // '!' is digit 62, binary 111110, and '#' is 63, binary 111111. Every one of the 5000 digits
    // is therefore exactly six bits with no leading zero, which is why the binary result has 30000
    // digits.
    std::string s(5000, '#');
    s[0] = '!';
    const std::string two = convertBase(s, 64, 2);
    EXPECT_EQ(two.size(), 30000u);
    EXPECT_EQ(convertBase(two, 2, 64), s);
    // A round trip through base 7 checks the path that does not line up with powers of two.
    EXPECT_EQ(convertBase(convertBase(s, 64, 7), 7, 64), s);
}

TEST(ValidDigits, SomeDigitsAllOfABaseFromTwoToSixtyFour) {
    struct Case {
        const char* s;
        int base;
        bool ok;
    };
    const Case cases[] = {
        {"FF", 16, true},  {"ff", 16, false}, {"z", 61, false}, {"z", 62, true},  {"!", 62, false},
        {"!#", 64, true},  {"", 2, false},    {"0", 0, false},  {"1", 65, false}, {"0101", 2, true},
        {"2", 2, false},   {"a", 37, true},   {"a", 36, false}, {"-1", 10, false},
    };
    for (const auto& c : cases) EXPECT_EQ(validDigits(c.s, c.base), c.ok) << c.s << " " << c.base;
}

TEST(BaseOfItem, AtMostTwoLeadingDigitsElseZero) {
    // Only the leading digits of an item's text are read, and at most two of them. "123进制" gives
    // 12, and text without a leading digit gives 0.
    EXPECT_EQ(baseOfItem(QStringLiteral("64进制")), 64);
    EXPECT_EQ(baseOfItem(QStringLiteral("2进制")), 2);
    EXPECT_EQ(baseOfItem(QStringLiteral("16")), 16);
    EXPECT_EQ(baseOfItem(QStringLiteral("123进制")), 12);
    EXPECT_EQ(baseOfItem(QStringLiteral("进制")), 0);
    EXPECT_EQ(baseOfItem(QString()), 0);
}
