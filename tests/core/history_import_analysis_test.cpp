/*
 * Compares the weeks of an import file with a known history through planImport and checks the
 * resulting plan. A plan either lists the weeks to write with counts of added, corrected and
 * unchanged ones, or carries a refusal with the file line that caused it and nothing to write.
 * Weeks are matched by archive index, counted from the file's first week, and the replace flag
 * decides whether a differing known week is a correction or a refusal. importSummary turns the
 * counts into text.
 */
#include "core/history_import_analysis.h"
#include "support/draw_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lotto {
namespace {

using ::testing::HasSubstr;

// Three draws with no number in common, so any two of them differ as sets; Draw{} stands for a
// week without a draw.
const Draw a = makeDraw({1, 2, 3, 4, 5, 6});
const Draw b = makeDraw({7, 8, 9, 10, 11, 12});
const Draw c = makeDraw({13, 14, 15, 16, 17, 18});

TEST(HistoryImportAnalysis, SortsTheFileIntoAddedCorrectedAndUnchanged)
{
    const DrawHistory known({a, Draw{}, b});
    const struct
    {
        const char* name;
        std::vector<Draw> file;
        bool replace;
        int added, corrected, unchanged;
        // Lists just the weeks to write, with their archive index; unchanged weeks are counted but
        // do not appear.
        std::vector<StoredWeek> weeks;
    } cases[] = {
        {"the same weeks", {a, Draw{}, b}, false, 0, 0, 3, {}},
        {"the same sets in another order",
         {makeDraw({6, 5, 4, 3, 2, 1}), Draw{}, makeDraw({12, 7, 8, 9, 10, 11})},
         false,
         0,
         0,
         3,
         {}},
        {"fewer weeks than known", {a}, false, 0, 0, 1, {}},
        {"two new weeks, one without a draw",
         {a, Draw{}, b, c, Draw{}},
         false,
         2,
         0,
         3,
         {{3, c}, {4, Draw{}}}},
        {"corrections and a new week",
         {a, c, Draw{}, a},
         true,
         1,
         2,
         1,
         {{1, c}, {2, Draw{}}, {3, a}}},
        {"--replace with nothing to correct", {a, Draw{}, b, c}, true, 1, 0, 3, {{3, c}}},
    };
    // Traced for "corrections and a new week": week 0 matches, week 1 is filled with c, week 2 is
    // emptied, and week 3 lies past the known three. That makes 1 unchanged, 2 corrected and 1
    // added.
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        const ImportPlan plan = planImport(known, t.file, t.replace);
        ASSERT_TRUE(plan.ok()) << plan.refusal;
        EXPECT_EQ(plan.added, t.added);
        EXPECT_EQ(plan.corrected, t.corrected);
        EXPECT_EQ(plan.unchanged, t.unchanged);
        EXPECT_EQ(plan.weeks, t.weeks);
    }
    EXPECT_EQ(importSummary(planImport(known, {a, c, Draw{}, a}, true)),
              "added 1, corrected 2, unchanged 1");
}

TEST(HistoryImportAnalysis, AKnownWeekWithOtherNumbersStopsTheImportAtItsLine)
{
    const DrawHistory known({a, Draw{}, b});
    const ImportPlan changed =
        planImport(known, {a, Draw{}, c, makeDraw({1, 2, 3, 4, 5, 7})}, false);
    EXPECT_FALSE(changed.ok());
    EXPECT_EQ(changed.refusedLine, 4); // the header, then week 0 on line 2
    EXPECT_EQ(changed.refusal, "the week of 1990-05-19 is known as 7 8 9 10 11 12, not 13 14 15 "
                               "16 17 18 (--replace applies such weeks as corrections)");
    // Week 3 of the file is new and would fit, but one refused week leaves the whole plan empty.
    EXPECT_TRUE(changed.weeks.empty());
    EXPECT_EQ(changed.added, 0);

    // A week without a draw is a set of numbers too: filling it or emptying one is a change.
    const ImportPlan filled = planImport(known, {a, c}, false);
    EXPECT_EQ(filled.refusedLine, 3);
    EXPECT_THAT(filled.refusal, HasSubstr("known as no draw, not 13 14 15 16 17 18"));
    EXPECT_THAT(planImport(known, {Draw{}}, false).refusal,
                HasSubstr("known as 1 2 3 4 5 6, not no draw"));
}

TEST(HistoryImportAnalysis, AFileOfSomeWeeksStartsAtAKnownWeekOrTheNextNewOne)
{
    const DrawHistory known({a, Draw{}, b});
    const struct
    {
        const char* name;
        std::vector<Draw> file;
        // Archive index of the file's first entry. With three known weeks, 0 to 2, index 3 is the
        // furthest a file with entries can start without leaving a gap.
        int firstWeek;
        bool replace;
        int added, corrected, unchanged;
        std::vector<StoredWeek> weeks;
        std::string refusal;
        int refusedLine;
    } cases[] = {
        {"the next new week", {c}, 3, false, 1, 0, 0, {{3, c}}, "", 0},
        {"the last known week, then a new one", {b, c}, 2, false, 1, 0, 1, {{3, c}}, "", 0},
        {"a known week corrected", {c}, 1, true, 0, 1, 0, {{1, c}}, "", 0},
        {"a known week with other numbers, on its own line",
         {Draw{}, c},
         1,
         false,
         0,
         0,
         0,
         {},
         "the week of 1990-05-19 is known as",
         3},
        {"a gap",
         {c},
         4,
         false,
         0,
         0,
         0,
         {},
         "the file starts with the week of 1990-06-02, which leaves a gap",
         2},
        {"no weeks at all, late", {}, 9, false, 0, 0, 0, {}, "", 0},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        const ImportPlan plan = planImport(known, t.file, t.replace, t.firstWeek);
        // Compares the beginning alone; the full wording of a conflict is pinned in the test
        // before this one.
        EXPECT_THAT(plan.refusal, ::testing::StartsWith(t.refusal));
        EXPECT_EQ(plan.refusedLine, t.refusedLine);
        EXPECT_EQ(plan.added, t.added);
        EXPECT_EQ(plan.corrected, t.corrected);
        EXPECT_EQ(plan.unchanged, t.unchanged);
        EXPECT_EQ(plan.weeks, t.weeks);
    }
}

TEST(HistoryImportAnalysis, ADryRunSaysWhatItWouldDo)
{
    // Filled in by hand, as the summary needs no more than the three counts.
    ImportPlan plan;
    plan.added = 2;
    plan.corrected = 1;
    plan.unchanged = 5;
    EXPECT_EQ(importSummary(plan), "added 2, corrected 1, unchanged 5");
    EXPECT_EQ(importSummary(plan, true), "would add 2, correct 1; unchanged 5");
}

} // namespace
} // namespace lotto
