// The computation behind the Patterns map: which number a row click picks, the indicated
// number's text and the marks of the last four years.
#include "core/patterns_analysis.h"
#include "data/draw_history.h"
#include "support/draw_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace lotto {
namespace {

TEST(PatternsAnalysisTest, clickPicksTheNumberOfItsRow)
{
    struct Case
    {
        int y;
        int number; // 0: the click picks nothing
    };
    const Case cases[] = {
        {24, 1},
        {30, 1},
        {31, 2},
        {37, 2},
        {38, 3},
        {352, 47},
        {353, 48},
        {359, 48},
        // Above and below the band: nothing, rather than a number outside 1..48.
        {23, 0},
        {-1, 0},
        {360, 0},
        {1000, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(patternNumberAt(c.y), c.number) << "y " << c.y;
        EXPECT_EQ(inPatternClickBand(c.y), c.number != 0) << "y " << c.y;
    }
}

TEST(PatternsAnalysisTest, indicatedNumberIsAlwaysThreeCharacters)
{
    EXPECT_EQ(indicatedNumberText(1), " 1 ");
    EXPECT_EQ(indicatedNumberText(7), " 7 ");
    EXPECT_EQ(indicatedNumberText(9), " 9 ");
    EXPECT_EQ(indicatedNumberText(10), "10 ");
    EXPECT_EQ(indicatedNumberText(12), "12 ");
    EXPECT_EQ(indicatedNumberText(48), "48 ");
}

TEST(PatternsAnalysisTest, builtInHistoryMarksEveryCellOfTheFourYears)
{
    const DrawHistory history = withRecentTable(builtInHistory());
    const auto marks = patternMarks(history, 12);

    // Row 26 is an empty week: six marks at the place of number 0, above number 1's row.
    std::vector<PatternMark> emptyWeek;
    std::copy_if(marks.begin(), marks.end(), std::back_inserter(emptyWeek),
                 [](const PatternMark& m) { return m.x == 83; });
    ASSERT_EQ(emptyWeek.size(), 6u);
    for (const PatternMark& m : emptyWeek) {
        EXPECT_EQ(m.top, 18);
        EXPECT_FALSE(m.indicated);
    }

    // Row 1 (2 8 12 15 25 33) leads, in the order stored; the latest draw ends the map.
    const int firstTops[] = {32, 74, 102, 123, 193, 249};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(marks[i].x, 8);
        EXPECT_EQ(marks[i].top, firstTops[i]);
        EXPECT_EQ(marks[i].indicated, i == 2);
    }
    EXPECT_EQ(marks.back().x, 629);
    EXPECT_EQ(marks.back().top, 7 * 47 + 18);

    // Exactly the cells that hold 12 are indicated.
    int held = 0;
    for (int row = 1; row <= 208; ++row)
        held += history.recentRow(row).contains(12);
    EXPECT_EQ(
        std::count_if(marks.begin(), marks.end(), [](const PatternMark& m) { return m.indicated; }),
        held);
    for (const PatternMark& m : marks)
        EXPECT_EQ(m.indicated, m.top == 7 * 12 + 18) << m.x << "," << m.top;
}

TEST(PatternsAnalysisTest, numberNotDrawnInFourYearsHasNoIndicatedMark)
{
    // 300 draws: 48 only in the draws that fall out of the four years.
    std::vector<Draw> draws = generatedDraws(300);
    for (int i = 0; i < 300; ++i)
        draws[static_cast<std::size_t>(i)].numbers[5] =
            static_cast<std::uint8_t>(i < 92 ? 48 : 41 + i % 7);
    const DrawHistory history = withRecentTable(DrawHistory(std::move(draws)));
    for (int row = 1; row <= 208; ++row)
        ASSERT_FALSE(history.recentRow(row).contains(48));
    const auto marks = patternMarks(history, 48);
    EXPECT_TRUE(
        std::none_of(marks.begin(), marks.end(), [](const PatternMark& m) { return m.indicated; }));
}

} // namespace
} // namespace lotto
