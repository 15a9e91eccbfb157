// The number texts of every chart: padding, signs and decimal rounding.
#include "core/text_format.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace lotto {
namespace {

struct NumberCase
{
    const char* name;
    int n;
    int width;
    const char* text;
};

// The width is a minimum that pads and never cuts, and the sign counts towards it: -3 takes two
// places, so width 3 adds one blank. INT_MIN has a row of its own because its magnitude does not
// fit in an int, so code that simply negated the number would overflow.
const NumberCase numberCases[] = {
    {"one digit in a label gets a leading space", 5, 2, " 5"},
    {"two digits fill a label", 48, 2, "48"},
    {"more digits than the width are written in full", 123, 2, "123"},
    {"width 0 gives the bare digits", 7, 0, "7"},
    {"the minus sign takes a place of the field", -3, 3, " -3"},
    {"a negative number wider than the field", -1234, 2, "-1234"},
    {"zero", 0, 3, "  0"},
    {"a negative width pads nothing", 42, -5, "42"},
    {"the smallest int", INT_MIN, 4, "-2147483648"},
    {"the largest int", INT_MAX, 12, "  2147483647"},
};

TEST(NumberText, Table)
{
    for (const NumberCase& row : numberCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(numberText(row.n, row.width), row.text);
    }
}

struct FixedCase
{
    const char* name;
    double x;
    int width;
    int decimals;
    const char* text;
};

// Rounding must work on the exact decimal value of the double. Multiplying first would go wrong:
// 2.675 * 100 gives exactly 267.5 in double arithmetic and would round up to 2.68, and
// 0.49999999999999994 + 0.5 gives 1. Rounding ties to even would fail too, turning 0.125 into
// 0.12. The sign follows the value before rounding, so -0.00001 keeps its minus although its
// digits are all 0, while -0.0, which is not below 0, has none.
const FixedCase fixedCases[] = {
    // The texts of the charts.
    {"width 1 gives no leading spaces", 0.5, 1, 2, "0.50"},
    {"a negative value rounds up in magnitude", -0.12346, 1, 4, "-0.1235"},
    {"right-justified by leading spaces", 3.14159, 8, 2, "    3.14"},
    {"a negative value keeps its sign when every digit is 0", -0.00001, 1, 4, "-0.0000"},
    {"a negative value just under a half unit", -0.00004, 7, 4, "-0.0000"},
    {"a negative value just over a half unit", -0.00006, 7, 4, "-0.0001"},
    // Negative zero is not a negative value.
    {"negative zero", -0.0, 1, 4, "0.0000"},
    {"negative zero in a field", -0.0, 7, 4, " 0.0000"},
    {"negative zero without decimals", -0.0, 1, 0, "0"},
    // Halves go away from zero, judged on the decimal value the double really holds.
    {"an exact half rounds up, not to even", 0.125, 1, 2, "0.13"},
    {"an exact negative half rounds down", -0.125, 1, 2, "-0.13"},
    {"2.675 is held as 2.67499...", 2.675, 1, 2, "2.67"},
    {"1.005 is held as 1.00499...", 1.005, 1, 2, "1.00"},
    {"0.15 is held as 0.1499...", 0.15, 1, 1, "0.1"},
    {"0.35 is held as 0.34999...", 0.35, 1, 1, "0.3"},
    {"0.45 is held as 0.45000...1", 0.45, 1, 1, "0.5"},
    {"a half with no decimals rounds up", 0.5, 1, 0, "1"},
    {"an even integer's half rounds up too", 2.5, 1, 0, "3"},
    {"a negative half with no decimals", -2.5, 1, 0, "-3"},
    {"just under a half with no decimals", 0.49999999999999994, 1, 0, "0"},
    {"a tie in a long number", 123456789.125, 1, 2, "123456789.13"},
    {"a tie far to the right", 0.0078125, 1, 6, "0.007813"},
    // Carries run through the point and can add a digit.
    {"a carry through the point", 9.9999, 1, 2, "10.00"},
    {"a carry that adds a digit", 99.5, 1, 0, "100"},
    {"a negative carry", -0.96, 1, 1, "-1.0"},
    // Widths smaller than the text.
    {"width smaller than the text", 123.456, 2, 1, "123.5"},
    {"width 0", -12.5, 0, 1, "-12.5"},
    {"negative decimals count as none", 7.6, 1, -2, "8"},
    // Large and small values.
    {"1e20 has every digit", 1e20, 1, 2, "100000000000000000000.00"},
    {"the largest double", std::numeric_limits<double>::max(), 1, 0,
     "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955"
     "86327668781715404589535143824642343213268894641827684675467035375169860499105765512820762"
     "45490090389328944075868508455133942304583236903222948165808559332123348274797826204144723"
     "168738177180919299881250404026184124858368"},
    {"the smallest denormal", std::numeric_limits<double>::denorm_min(), 1, 3, "0.000"},
    {"many decimals show the binary value", 0.1, 1, 20, "0.10000000000000000555"},
    {"integers", 356.0, 6, 1, " 356.0"},
};

TEST(FixedText, Table)
{
    for (const FixedCase& row : fixedCases) {
        SCOPED_TRACE(row.name);
        // The comparison is on the whole string, so padding, sign and the number of decimals are
        // all checked at once.
        EXPECT_EQ(fixedText(row.x, row.width, row.decimals), row.text);
    }
}

// Degenerate statistics must not bring garbage or a crash into a chart.
TEST(FixedText, NotANumberAndInfinitiesAreNamed)
{
    // The width applies to these words as it does to digits: \"nan\" in a field of 5 gets two
    // blanks and \"-inf\" gets one. The decimals have no effect on them.
    EXPECT_EQ(fixedText(std::numeric_limits<double>::quiet_NaN(), 5, 2), "  nan");
    EXPECT_EQ(fixedText(std::numeric_limits<double>::infinity(), 1, 2), "inf");
    EXPECT_EQ(fixedText(-std::numeric_limits<double>::infinity(), 5, 2), " -inf");
}

TEST(FixedText, AbsurdDecimalsStillGiveTheValue)
{
    // Only the start of the text is compared, which leaves open how many decimals are really
    // written. Honouring INT_MAX literally would need a string of about two billion characters.
    EXPECT_TRUE(fixedText(0.5, 1, INT_MAX).starts_with("0.5000000000"));
}

TEST(PadLeft, PutsBlanksInFrontUpToTheWidth)
{
    // These cover a text shorter than, equal to and longer than the field. A longer text comes
    // back whole, since cutting it would silently change a number, and an empty text gives a field
    // of blanks.
    EXPECT_EQ(padLeft("ab", 5), "   ab");
    EXPECT_EQ(padLeft("abc", 3), "abc");
    EXPECT_EQ(padLeft("abcd", 2), "abcd");
    EXPECT_EQ(padLeft("", 2), "  ");
}

// The numbers of a draw (bytes), of an entry (ints) and a pick, in the order given, with the
// separator between and never at either end; a zero is written as the 0 it is.
TEST(NumbersText, WritesEachNumberWithTheSeparatorBetween)
{
    EXPECT_EQ(numbersText(std::array<std::uint8_t, 6>{30, 4, 12, 48, 1, 9}), "30, 4, 12, 48, 1, 9");
    EXPECT_EQ(numbersText(std::array<int, 6>{0, 0, 0, 0, 0, 7}, " "), "0 0 0 0 0 7");
    EXPECT_EQ(numbersText(std::array<int, 1>{48}, ", "), "48");
    EXPECT_EQ(numbersText(std::array<int, 0>{}), "");
}

} // namespace
} // namespace lotto
