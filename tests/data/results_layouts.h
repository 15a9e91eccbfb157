/*
 * Supplies the tests with sample texts, the options to read them with and the weeks they must
 * give. layoutDraw() builds the few draws that the cases share, and resultsLayoutCases() puts them
 * together with the texts in a new table on each call. One test compares the read weeks with the
 * table, while the fuzz tests use the texts as sound starting points to damage. A case added here
 * thus runs in all of these tests and has to suit each of them.
 */
#pragma once

// Results files in the layouts people have, each a few weeks from Saturday March 1, 1997 (week
// 356, the one after the built-in history) on, with the draws they hold in week order.

#include "data/draw.h"
#include "data/results_file.h"

#include <string>
#include <vector>

namespace lotto {

// Keeps the numbers in the order given and checks nothing: the list must be no longer than
// draw.numbers, and each value must fit in a byte.
inline Draw layoutDraw(std::initializer_list<int> numbers)
{
    Draw draw;
    std::size_t i = 0;
    for (int n : numbers)
        draw.numbers[i++] = static_cast<std::uint8_t>(n);
    return draw;
}

struct ResultsLayoutCase
{
    // Shown by SCOPED_TRACE, so it should tell the failing layout from the others.
    const char* name;
    std::string text;
    // Left empty where the reader has to find the columns and the date order by itself.
    ResultsFileOptions options;
    // Given for each case, since the two readings of 11/01/1997 begin at weeks 349 and 391 instead
    // of 356.
    int firstWeek;
    // Oldest week first, whatever the order of the lines.
    std::vector<Draw> draws;
};

// The bad-number test looks for the 28 in this draw and also needs its 30, to make a repeat; other
// numbers here would leave that test without its lines.
inline const Draw layoutA = layoutDraw({5, 12, 19, 24, 28, 30});
// Deliberately unsorted numbers: a reader that put them in ascending order would not match.
inline const Draw layoutB = layoutDraw({40, 3, 17, 29, 8, 44});
inline const Draw layoutC = layoutDraw({1, 2, 3, 4, 5, 6});

inline std::vector<ResultsLayoutCase> resultsLayoutCases()
{
    // The draws of March 1, 8 and 15, in that order; the shorter list below ends at March 8.
    const std::vector<Draw> abc{layoutA, layoutB, layoutC};
    const std::vector<Draw> ab{layoutA, layoutB};
    // Some expectations differ from a plain reading of the text. Columns headed n6 to n1 give the
    // draw turned round, so 30,28,24,19,12,5 is expected as 5 12 19 24 28 30. A week repeated in
    // another order counts once, in the order of its first line. Six zeros make an empty draw that
    // still takes up its week. Columns named by options match without regard to case ("day" finds
    // "Day"), and numbered ones count from 1, so "4" is the field holding all six numbers.
    return {
        {"the program's own form",
         "date,n1,n2,n3,n4,n5,n6\n1997-03-01,5,12,19,24,28,30\n"
         "1997-03-08,40,3,17,29,8,44\n1997-03-15,1,2,3,4,5,6\n",
         {},
         356,
         abc},
        {"semicolons, day.month.year, newest first, a bonus after the six",
         "Draw Date;Ball 1;Ball 2;Ball 3;Ball 4;Ball 5;Ball 6;Bonus\n"
         "15.03.1997;01;02;03;04;05;06;7\n08.03.1997;40;03;17;29;08;44;1\n"
         "01.03.1997;05;12;19;24;28;30;9\n",
         {},
         356,
         abc},
        {"tabs, a draw number first, the numbers in one field with dashes",
         "Draw\tDate\tWinning Numbers\tSupplementary\tJackpot\n"
         "1620\t1997-03-01\t05-12-19-24-28-30\t7\t1,000,000\n"
         "1621\t1997-03-08\t40-03-17-29-08-44\t2\t2,500,000\n",
         {},
         356,
         ab},
        {"a table of blanks copied from a page, no header",
         "Saturday 1 March 1997     5  12  19  24  28  30    7\n"
         "Saturday 8 March 1997    40   3  17  29   8  44    1\n"
         "Saturday 15 March 1997    1   2   3   4   5   6    2\n",
         {},
         356,
         abc},
        {"a table of blanks with a header of names in two words",
         "Draw Date    Ball 1 Ball 2 Ball 3 Ball 4 Ball 5 Ball 6   Bonus\n"
         "1997-03-08   40 3 17 29 8 44   1\n1997-03-01   5 12 19 24 28 30   9\n",
         {},
         356,
         ab},
        {"quoted fields with commas in them",
         "\"Date\",\"Winning Numbers\",\"Extra\"\n\"Mar 8, 1997\",\"40,3,17,29,8,44\",\"1\"\n"
         "\"Mar 1, 1997\",\"5,12,19,24,28,30\",\"9\"\n",
         {},
         356,
         ab},
        {"a date with a comma in it, not quoted",
         "Mar 1, 1997,5,12,19,24,28,30\n"
         "Mar 8, 1997,40,3,17,29,8,44\n",
         {},
         356,
         ab},
        {"short names with weekdays, leading zeros, CR LF and a byte order mark",
         "\xEF\xBB\xBF"
         "Sat 1 Mar 1997,05,12,19,24,28,30\r\nSat 8 Mar 1997,40,03,17,29,08,44\r\n",
         {},
         356,
         ab},
        {"month first, settled by the file: 03/08 is no Saturday read as August 3",
         "Date,N1,N2,N3,N4,N5,N6\n03/01/1997,5,12,19,24,28,30\n03/08/1997,40,3,17,29,8,44\n",
         {},
         356,
         ab},
        {"the header decides the numbers' order and leaves out the draw number",
         "Draw No,Date,n6,n5,n4,n3,n2,n1,Bonus Ball\n1620,1997-03-01,30,28,24,19,12,5,7\n",
         {},
         356,
         {layoutA}},
        {"a header of other names, with the bonus before the six",
         "Day;Bonus;A;B;C;D;E;F\n01.03.1997;7;5;12;19;24;28;30\n",
         {},
         356,
         {layoutA}},
        {"numbers as column headings, blank lines between",
         "Date,1,2,3,4,5,6\n\n1997-03-01,5,12,19,24,28,30\n  \n1997-03-08,40,3,17,29,8,44\n\n",
         {},
         356,
         ab},
        {"dates with a time of day, as spreadsheets write them",
         "Date,Numbers\n1997-03-01 00:00:00,5 12 19 24 28 30\n1997-03-08T00:00,40 3 17 29 8 44\n",
         {},
         356,
         ab},
        {"a week without a draw, given as six zeros",
         "1997-03-01 0 0 0 0 0 0\n"
         "1997-03-08 40 3 17 29 8 44\n",
         {},
         356,
         {Draw{}, layoutB}},
        {"a week given twice with the same numbers",
         "01.03.1997;5;12;19;24;28;30\n"
         "08.03.1997;40;3;17;29;8;44\n"
         "01.03.1997;30;28;24;19;12;5\n",
         {},
         356,
         ab},
        {"the order given where the file cannot settle it",
         "11/01/1997,5,12,19,24,28,30\n",
         {.dateOrder = DateOrder::dayMonthYear},
         349,
         {layoutA}},
        {"the same file read month first",
         "11/01/1997,5,12,19,24,28,30\n",
         {.dateOrder = DateOrder::monthDayYear},
         391,
         {layoutA}},
        {"columns named by the options, by name",
         "Week,Day,A,B,C,D,E,F,G\n1620,1997-03-01,9,5,12,19,24,28,30\n",
         {.dateColumn = "day", .numberColumns = {"B", "C", "D", "E", "F", "G"}},
         356,
         {layoutA}},
        {"columns named by the options, by number",
         "1620;1997-03-01;7;5 12 19 24 28 30\n",
         {.dateColumn = "2", .numberColumns = {"4"}},
         356,
         {layoutA}},
    };
}

} // namespace lotto
