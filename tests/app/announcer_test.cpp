/*
 * Feeds hand-written window descriptions to the announcer and compares the exact words that come
 * back. The parameterized test runs a sequence of drawings through one announcer, so what is
 * expected at each step depends on the descriptions before it. The separate tests below cover
 * activation, which repeats the summary and resets the point of comparison, and the free functions
 * that word an opening menu and a saved week.
 */
#include "app/announcer.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace lotto {
namespace {

// Shares its headers with frequencyYear but differs in caption and rows, so going from one to the
// other shows that a new caption is spoken without the changed first row.
const ViewDescription frequency{
    {"Past 4 Years (208 Draws)"}, {"Number", "Count"}, {{"1", "26"}, {"2", "30"}}};
const ViewDescription frequencyYear{
    {"Past Year (52 Draws)"}, {"Number", "Count"}, {{"1", "7"}, {"2", "9"}}};
// The three entry pictures share their first line. entryOne differs from this one in the numbers
// alone, entryFull from entryOne in the numbers and the verdict, which fixes the lines expected to
// be spoken.
const ViewDescription entryEmpty{{"Enter New Data for: Saturday March 1, 1997",
                                  "Numbers: 0, 0, 0, 0, 0, 0",
                                  "Data is INVALID and CAN'T be Saved"}};
const ViewDescription entryOne{{"Enter New Data for: Saturday March 1, 1997",
                                "Numbers: 0, 0, 0, 0, 0, 3", "Data is INVALID and CAN'T be Saved"}};
const ViewDescription entryFull{{"Enter New Data for: Saturday March 1, 1997",
                                 "Numbers: 3, 9, 17, 26, 38, 44",
                                 "Data is VALID and CAN be Saved"}};

struct DrawingCase
{
    const char* name;
    std::vector<ViewDescription> drawn;
    // What each drawing says; nullopt for silence.
    std::vector<std::optional<std::string>> said;
};

class AnnouncerDrawing : public ::testing::TestWithParam<DrawingCase>
{
};

TEST_P(AnnouncerDrawing, SaysEachChangeOnce)
{
    // One announcer serves the whole sequence, and a new one starts each case, so the first
    // drawing has nothing to be compared with.
    Announcer announcer;
    const DrawingCase& test = GetParam();
    // Stops the case here on a mismatch, because the loop indexes both vectors by the size of the
    // first.
    ASSERT_EQ(test.drawn.size(), test.said.size());
    for (std::size_t i = 0; i < test.drawn.size(); ++i)
        EXPECT_EQ(announcer.afterDrawing(test.drawn[i]), test.said[i]) << "drawing " << i;
}

// The case name becomes part of the test name, so it must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnnouncerDrawing,
    ::testing::Values(
        DrawingCase{"FirstDrawingSaysTheSummaryWithTheFirstRowUnderItsHeaders",
                    {frequency},
                    {"Past 4 Years (208 Draws). Number 1, Count 26"}},
        DrawingCase{"TheSamePictureAgainSaysNothing",
                    {frequency, frequency, frequency},
                    {"Past 4 Years (208 Draws). Number 1, Count 26", std::nullopt, std::nullopt}},
        DrawingCase{
            "ANewPeriodSaysItsCaptionOnly",
            {frequency, frequencyYear, frequencyYear},
            {"Past 4 Years (208 Draws). Number 1, Count 26", "Past Year (52 Draws)", std::nullopt}},
        DrawingCase{"ATypedNumberSaysTheNumbers",
                    {entryEmpty, entryOne},
                    {"Enter New Data for: Saturday March 1, 1997. Numbers: 0, 0, 0, 0, 0, 0. "
                     "Data is INVALID and CAN'T be Saved",
                     "Numbers: 0, 0, 0, 0, 0, 3"}},
        DrawingCase{"TheSixthNumberSaysTheNumbersThenVALID",
                    {entryOne, entryFull},
                    {"Enter New Data for: Saturday March 1, 1997. Numbers: 0, 0, 0, 0, 0, 3. "
                     "Data is INVALID and CAN'T be Saved",
                     "Numbers: 3, 9, 17, 26, 38, 44. Data is VALID and CAN be Saved"}},
        DrawingCase{"AWindowWithoutFactsOrTableSaysNothing",
                    {ViewDescription{}, ViewDescription{}},
                    {std::nullopt, std::nullopt}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Announcer, ComingToTheFrontSaysTheSummaryAgainAndChangesCountFromThere)
{
    Announcer announcer;
    EXPECT_TRUE(announcer.afterDrawing(frequency));
    EXPECT_EQ(announcer.onActivation(frequency), "Past 4 Years (208 Draws). Number 1, Count 26");
    EXPECT_EQ(announcer.afterDrawing(frequency), std::nullopt);
    // Activation gives the first row too (Number 1, Count 7), where a mere drawing of the same
    // change gives the caption alone.
    EXPECT_EQ(announcer.onActivation(frequencyYear), "Past Year (52 Draws). Number 1, Count 7");
    EXPECT_EQ(announcer.afterDrawing(frequencyYear), std::nullopt);
}

TEST(Announcer, AnOpeningMenuSaysItIsAMenuAndTheItemItIsOn)
{
    EXPECT_EQ(menuWords("Help", ""), "Help menu");
    EXPECT_EQ(menuWords("Time Period", "Past 4 Years"), "Time Period menu, Past 4 Years");
    // Leading blanks go and each run of blanks shrinks to one.
    EXPECT_EQ(menuWords("Number to Test", "   1    2    3    4    5    6    7"),
              "Number to Test menu, 1 2 3 4 5 6 7");
}

TEST(Announcer, ASaveSaysTheWeekAndItsNumbers)
{
    // Archive index 0 is the first draw, Saturday May 5, 1990: the day is read without the
    // blank that lines it up on the screen.
    EXPECT_EQ(savedWords(0, EntrySlots{3, 9, 17, 26, 38, 44}),
              "saved Saturday May 5, 1990: 3, 9, 17, 26, 38, 44");
    // The index counts weeks: 356 weeks are 2492 days after May 5, 1990.
    EXPECT_EQ(savedWords(356, EntrySlots{1, 2, 3, 4, 5, 48}),
              "saved Saturday March 1, 1997: 1, 2, 3, 4, 5, 48");
}

} // namespace
} // namespace lotto
