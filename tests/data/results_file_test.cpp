/*
 * Feeds written texts to readResultsFile() and readResultsLine() and compares what comes back: the
 * weeks with the lines they came from, or the line and reason of a refusal. Layouts that must be
 * accepted come from resultsLayoutCases(), while texts to be refused stand in tables inside the
 * tests. resultsLayoutText() is then checked as the account a user gets of a finished read. Weeks
 * are numbered by Saturdays from the first draw, 1990-05-05, as week 0, so 1997-03-01, 2492 days
 * later, is week 356. The tests share no state and can run in any order.
 */
#include "data/draw_calendar.h"
#include "data/results_file.h"
#include "results_layouts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lotto {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Turns a draw into text such as "1997-03-01 5 12 19 24 28 30", so that a mismatch prints the date
// and the numbers. The numbers stay in the order of the draw, which makes a reader that sorted
// them fail.
std::string weekText(int week, const Draw& draw)
{
    std::string text = DrawCalendar::drawIsoDate(week);
    for (int n : draw.numbers)
        text += " " + std::to_string(n);
    return text;
}

TEST(ResultsFile, ReadsEveryLayoutWeekByWeek)
{
    for (const ResultsLayoutCase& c : resultsLayoutCases()) {
        SCOPED_TRACE(c.name);
        const ResultsReadResult result = readResultsFile(c.text, c.options);
        // Being an ASSERT, this ends the whole test at the first layout refused, with the reader's
        // own reason in the message.
        ASSERT_TRUE(result.ok()) << "line " << result.errorLine << ": " << result.reason;
        EXPECT_EQ(result.firstWeek, c.firstWeek);
        // Both sizes are settled before the loop below indexes the draws.
        ASSERT_EQ(result.draws.size(), c.draws.size());
        ASSERT_EQ(result.lines.size(), c.draws.size());
        for (std::size_t i = 0; i < c.draws.size(); ++i) {
            // The draws come back in week order without gaps, so the index alone gives the week,
            // even where the file runs newest first.
            const int week = c.firstWeek + static_cast<int>(i);
            EXPECT_EQ(weekText(week, result.draws[i]), weekText(week, c.draws[i]));
        }
    }
}

TEST(ResultsFile, RefusesBadLinesNamingTheLineAndTheField)
{
    // With this header the reasons add the field's name: the date is field 1, so Ball 3 is field
    // 4. Texts without a header get the bare field number.
    const std::string balls = "Date;Ball 1;Ball 2;Ball 3;Ball 4;Ball 5;Ball 6\n";
    const std::string week1 = "01.03.1997;5;12;19;24;28;30\n";
    const struct
    {
        const char* name;
        std::string text;
        ResultsFileOptions options;
        // Counts from 1 and includes the header.
        int line;
        // Only a part of the message, since it is looked for with HasSubstr.
        std::string reason;
    } cases[] = {
        {"number 49",
         balls + week1 + "08.03.1997;5;12;49;24;28;30\n",
         {},
         3,
         "field 4 (Ball 3): \"49\" is not a number from 1 to 48"},
        {"number 0 among others",
         balls + week1 + "08.03.1997;5;12;0;24;28;30\n",
         {},
         3,
         "field 4 (Ball 3): the draw is partly empty"},
        {"a repeat in one draw",
         balls + "01.03.1997;5;12;19;24;12;30\n",
         {},
         2,
         "field 6 (Ball 5): the number 12 appears twice"},
        {"five numbers in one field",
         "Date,Winning Numbers\n1997-03-01,5 12 19 24 28\n",
         {},
         2,
         "field 2 (Winning Numbers): \"5 12 19 24 28\" holds 5 numbers, not six"},
        {"seven numbers in one field",
         "Date,Numbers\n1997-03-01,5-12-19-24-28-30-31\n",
         {},
         2,
         "field 2 (Numbers): \"5-12-19-24-28-30-31\" holds 7 numbers, not six"},
        {"five numbers, no header",
         "1997-03-01,5,12,19,24,28\n",
         {},
         1,
         "expected six numbers after the date in field 1, found 5"},
        {"a number missing further down",
         balls + week1 + "08.03.1997;5;12;19;24;28\n",
         {},
         3,
         "field 7 (Ball 6) is missing"},
        {"a day that is no Saturday",
         balls + week1 + "09.03.1997;5;12;19;24;28;30\n",
         {},
         3,
         "field 1 (Date): 1997-03-09 is not a Saturday"},
        {"a day that does not exist",
         "30.02.1997;5;12;19;24;28;30\n",
         {},
         1,
         "field 1: \"30.02.1997\" is no day of the calendar"},
        {"a weekday that is not the date's",
         "Friday 1 March 1997,5,12,19,24,28,30\n",
         {},
         1,
         "field 1: \"Friday 1 March 1997\" names a Friday, but 1997-03-01 is not one"},
        {"a week after the last the history can hold",
         "Saturday 20 January 2080 1 2 3 4 5 6\n",
         {},
         1,
         "field 1: the history can hold at most 4681 draws, up to Saturday January 13, 2080"},
        {"a Saturday before the first draw",
         "28.04.1990;5;12;19;24;28;30\n",
         {},
         1,
         "field 1: 1990-04-28 lies before the first draw, 1990-05-05"},
        {"a week twice with other numbers",
         week1 + "08.03.1997;1;2;3;4;5;6\n" + week1 + "01.03.1997;1;2;3;4;5;7\n",
         {},
         4,
         "field 1: the week of 1997-03-01 is given twice, on line 1 as 5 12 19 24 28 30 and "
         "here as 1 2 3 4 5 7"},
        {"a gap",
         balls + "22.03.1997;5;12;19;24;28;30\n" + week1,
         {},
         2,
         "field 1 (Date): the weeks from 1997-03-08 to 1997-03-15 are missing (line 3 has the "
         "week before)"},
        {"mixed date forms",
         week1 + "1997-03-08;5;12;19;24;28;30\n",
         {},
         2,
         "field 1: \"1997-03-08\" is written in another form than the date of line 1, "
         "\"01.03.1997\""},
        {"an unreadable byte",
         balls + week1 + "08.03.1997;5;1\xff;19;24;28;30\n",
         {},
         3,
         "field 3: \"1\\xff\" holds a byte that is no text"},
        {"a control character",
         balls + "01.03.1997;5;12;19;24;28;30;\x1b[2J\n",
         {},
         2,
         "field 8: \"\\x1b[2J\" holds a byte that is no text"},
        {"a quote not closed",
         "\"1997-03-01\",\"5,12,19,24,28,30\n",
         {},
         1,
         "field 2: the quote that opens the field is not closed"},
        {"a mistyped date in the first line, never taken for a header",
         "Sat 1 Mrch 1997,5,12,19,24,28,30\nSat 8 Mar 1997,40,3,17,29,8,44\n",
         {},
         1,
         "no field reads as a date"},
        {"no date in the first line of draws",
         "Ball 1,Ball 2\n5,12\n",
         {},
         2,
         "no field reads as a date"},
        {"a two-digit year further down",
         balls + week1 + "08.03.97;5;12;19;24;28;30\n",
         {},
         3,
         "field 1 (Date): \"08.03.97\" is not a date"},
        {"a year after 9999", "01.01.10000;5;12;19;24;28;30\n", {}, 1, "no field reads as a date"},
        {"a date field beyond the line",
         "1997-03-01,5,12,19,24,28,30\n",
         {.dateColumn = "9"},
         1,
         "field 9 holds no date"},
        {"a date field that holds none",
         balls + week1,
         {.dateColumn = "Ball 1"},
         2,
         "field 2 (Ball 1) holds no date"},
        {"a date field the header lacks",
         balls + week1,
         {.dateColumn = "Draw Date"},
         1,
         "the header has no field \"Draw Date\""},
        {"day first asked of a file written month first",
         "03/01/1997,5,12,19,24,28,30\n03/08/1997,5,12,19,24,28,30\n",
         {.dateOrder = DateOrder::dayMonthYear},
         1,
         "field 1: 1997-01-03 is not a Saturday"},
    };
    // The limit of 4681 draws means weeks 0 to 4680, and 4680 weeks after 1990-05-05 is January
    // 13, 2080; the Saturday after it is refused. With day first asked for, 03/01/1997 is January
    // 3, a Friday, and the reader must refuse it instead of falling back to month first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ResultsReadResult result = readResultsFile(c.text, c.options);
        EXPECT_FALSE(result.ok());
        // A refusal gives no draws at all, even when the lines before the bad one were good.
        EXPECT_THAT(result.draws, IsEmpty());
        EXPECT_EQ(result.errorLine, c.line);
        EXPECT_THAT(result.reason, HasSubstr(c.reason));
    }
}

TEST(ResultsFile, NeverGuessesTheOrderOfDayAndMonth)
{
    // January 11 and November 1, 1997 are both Saturdays.
    const std::string text = "Date,Numbers\n11/01/1997,5 12 19 24 28 30\n";
    // With no order given, both readings fit the calendar and the Saturday rule, so the file
    // cannot settle it. The reader has to refuse and name the option that does.
    const ResultsReadResult refused = readResultsFile(text);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.errorLine, 2);
    EXPECT_THAT(refused.reason, HasSubstr("--date-order DMY|MDY|YMD"));

    const struct
    {
        DateOrder order;
        // January 11 lies 7 weeks before March 1 (356 - 7 = 349) and November 1 lies 35 weeks
        // after it (356 + 35 = 391).
        int week;
        // The newline at the end makes the match run to the end of the line, so nothing may follow
        // the field's name.
        std::string found;
    } orders[] = {
        {DateOrder::dayMonthYear, 349, "dates: day/month/year (DMY) in field 1 (Date)\n"},
        {DateOrder::monthDayYear, 391, "dates: month/day/year (MDY) in field 1 (Date)\n"},
    };
    for (const auto& o : orders) {
        SCOPED_TRACE(o.found);
        const ResultsReadResult settled = readResultsFile(text, {.dateOrder = o.order});
        ASSERT_TRUE(settled.ok()) << settled.reason;
        EXPECT_EQ(settled.firstWeek, o.week);
        EXPECT_THAT(resultsLayoutText(settled), HasSubstr(o.found));
    }
}

TEST(ResultsFile, SaysWhatItFoundAndWhereEachWeekCameFrom)
{
    // The file runs newest first and has a bonus after the six, so the week order differs from the
    // line order and one field must be left out.
    const ResultsReadResult result =
        readResultsFile("Draw Date;Ball 1;Ball 2;Ball 3;Ball 4;Ball 5;Ball 6;Bonus\n"
                        "15.03.1997;01;02;03;04;05;06;7\n08.03.1997;40;03;17;29;08;44;1\n"
                        "01.03.1997;05;12;19;24;28;30;9\n");
    ASSERT_TRUE(result.ok()) << result.reason;
    EXPECT_EQ(resultsLayoutText(result),
              "fields: separated by semicolon, after a header\n"
              "dates: day.month.year (DMY) in field 1 (Draw Date)\n"
              "numbers: fields 2, 3, 4, 5, 6, 7 (Ball 1, Ball 2, Ball 3, Ball 4, Ball 5, Ball 6)\n"
              "first: 1997-03-01,5,12,19,24,28,30 (line 4)\n"
              "last: 1997-03-15,1,2,3,4,5,6 (line 2)\n");
    // Import planning names week i as line i + 2; the file has it elsewhere.
    EXPECT_EQ(result.lineOfPlannedLine(2), 4);
    EXPECT_EQ(result.lineOfPlannedLine(4), 2);

    // A date written over several fields moves the fields after it.
    const ResultsReadResult unquoted = readResultsFile("Mar 1, 1997,5,12,19,24,28,30\n");
    // The comma splits the date into "Mar 1" and "1997", fields 1 and 2. The date is reported at
    // field 1 and the six numbers begin at field 3.
    ASSERT_TRUE(unquoted.ok()) << unquoted.reason;
    EXPECT_THAT(resultsLayoutText(unquoted),
                HasSubstr("dates: month day, year in field 1\nnumbers: fields 3, 4, 5, 6, 7, 8\n"));
    // The program's own form is read as ever, and needs no words.
    EXPECT_EQ(
        resultsLayoutText(readResultsFile("date,n1,n2,n3,n4,n5,n6\n1997-03-01,1,2,3,4,5,6\n")), "");
}

TEST(ResultsFile, ReadsOneWeekAsALineOfAFile)
{
    const Draw draw = layoutDraw({2, 7, 19, 23, 31, 44});
    const struct
    {
        const char* line;
        int errorLine;
        std::string reason;
    } cases[] = {
        {"1997-03-01 2 7 19 23 31 44", 0, ""},
        {"1 Mar 1997,02-07-19-23-31-44", 0, ""},
        {"Saturday 1 March 1997;2;7;19;23;31;44", 0, ""},
        {"date,n1,n2,n3,n4,n5,n6", 1, "no field reads as a date"},
        {"Sunday 2 March 1997 2 7 19 23 31 44", 1, "field 1: 1997-03-02 is not a Saturday"},
        {"1997-03-01 2 7 19 23 31 49", 1, "field 7: \"49\" is not a number from 1 to 48"},
        {"1997-03-01 2 7 19 23 31", 1, "expected six numbers after the date in field 1, found 5"},
        {"1997-03-01 2 7 19 23 31 44\n1997-03-08 2 7 19 23 31 44", 1, "one line only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A header by itself is refused for want of a date, and a second line is refused even
        // though both lines are valid. With blanks between the fields the date is field 1, so the
        // sixth number, 49, is field 7.
        const ResultsReadResult result = readResultsLine(c.line);
        EXPECT_EQ(result.errorLine, c.errorLine);
        EXPECT_THAT(result.reason, HasSubstr(c.reason));
        if (c.errorLine == 0) {
            EXPECT_EQ(result.firstWeek, 356);
            // Exactly one week, with the same six numbers whichever of the three forms the line
            // has.
            EXPECT_EQ(result.draws, std::vector<Draw>{draw});
        }
    }
}

TEST(ResultsFile, ReadsTheOwnFormWithItsOwnRefusals)
{
    const ResultsReadResult result =
        readResultsFile("date,n1,n2,n3,n4,n5,n6\n1997-03-01,1,2,3,4,5,6\n1997-03-15,1,2,3,4,5,6\n");
    EXPECT_EQ(result.errorLine, 3);
    // Compared in full, because this form words a gap differently from the other layouts, which
    // list the missing weeks.
    EXPECT_EQ(result.reason, "the date 1997-03-15 is not the Saturday after 1997-03-01");
}

} // namespace
} // namespace lotto
