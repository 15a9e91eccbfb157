// lotto648 import of results files in the layouts people have, as processes on a private store:
// what each saves is what export gives back, week by week.

#include "cli/command_process.h"
#include "data/draw_calendar.h"
#include "data/results_layouts.h"

#include <QStringList>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lotto {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class ResultsImportTest : public CommandProcessTest
{
protected:
    // The line export writes for week `week` of the store.
    std::string exportedWeek(int week)
    {
        // Each call runs a whole export and cuts one line out of it. The newline before the date
        // and the comma after it make the search match a whole date at the start of a line, and
        // not in the very first line.
        const std::string text = run({"export"}).out;
        const std::string date = DrawCalendar::drawIsoDate(week) + ",";
        const std::size_t at = text.find("\n" + date);
        // Returns a text instead of failing, so that the caller's comparison shows which week is
        // absent.
        if (at == std::string::npos)
            return "(no week " + date + ")";
        // Drops the newline on both sides. With one at 10 and the next at 40, this takes 29
        // characters, 11 to 39. If no newline follows, the length is huge and substr stops at the
        // end of the text.
        return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
    }
};

// Keeps the numbers in the order of the draw, without sorting: week 357 with 40, 3, 17, 29, 8, 44
// becomes "1997-03-08,40,3,17,29,8,44".
std::string ownLine(int week, const Draw& draw)
{
    std::string text = DrawCalendar::drawIsoDate(week);
    for (int n : draw.numbers)
        text += "," + std::to_string(n);
    return text;
}

// Options that are not set add no argument, so a case without options tests what import finds out
// by itself. Several number columns are joined by commas into a single argument.
QStringList optionArguments(const ResultsFileOptions& options)
{
    QStringList arguments;
    if (options.dateOrder)
        arguments << "--date-order" << QString::fromUtf8(dateOrderName(*options.dateOrder));
    if (!options.dateColumn.empty())
        arguments << "--date-column" << QString::fromStdString(options.dateColumn);
    QStringList numbers;
    for (const std::string& field : options.numberColumns)
        numbers << QString::fromStdString(field);
    if (!numbers.isEmpty())
        arguments << "--number-columns" << numbers.join(',');
    return arguments;
}

TEST_F(ResultsImportTest, EveryLayoutIsExportedAsItWasRead)
{
    for (const ResultsLayoutCase& c : resultsLayoutCases()) {
        // A file that starts after the next new week would leave a gap in the history.
        if (c.firstWeek > 356)
            continue;
        SCOPED_TRACE(c.name);
        // --replace is needed because a case may cover weeks the history already knows with other
        // numbers, which import otherwise refuses. Nothing here resets the store between the
        // cases.
        const Finished imported =
            run(QStringList{"import", file("results.txt", c.text), "--replace"} +
                optionArguments(c.options));
        ASSERT_EQ(imported.exitCode, 0) << imported.err;
        for (std::size_t i = 0; i < c.draws.size(); ++i) {
            // The expected draws run from the oldest week on, one for each week without a gap, so
            // draw i belongs to firstWeek + i.
            const int week = c.firstWeek + static_cast<int>(i);
            EXPECT_EQ(exportedWeek(week), ownLine(week, c.draws[i]));
        }
    }
}

TEST_F(ResultsImportTest, TheDryRunSaysWhatItFoundAndSavesNothing)
{
    const QString results = file("results.txt", "Draw\tDate\tWinning Numbers\tSupplementary\n"
                                                "1621\t08/03/1997\t40-03-17-29-08-44\t2\n"
                                                "1620\t01/03/1997\t05-12-19-24-28-30\t7\n");
    const Finished dryRun = run({"import", results, "--dry-run"});
    EXPECT_EQ(dryRun.exitCode, 0) << dryRun.err;
    EXPECT_EQ(dryRun.out, "fields: separated by tab, after a header\n"
                          "dates: day/month/year (DMY) in field 2 (Date)\n"
                          "numbers: field 3 (Winning Numbers)\n"
                          "first: 1997-03-01,5,12,19,24,28,30 (line 3)\n"
                          "last: 1997-03-08,40,3,17,29,8,44 (line 2)\n"
                          "would add 2, correct 0; unchanged 0\n");
    EXPECT_EQ(storeBytes(), "(no store)");
}

TEST_F(ResultsImportTest, AnOrderOfDayAndMonthTheFileCannotSettleIsAskedFor)
{
    // January 11 and November 1, 1997 are both Saturdays; the history knows the first.
    const QString results = file("results.txt", "11/01/1997,5,12,19,24,28,30\n");
    const Finished refused = run({"import", results});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.err, StartsWith(results.toStdString() + ":1: field 1: "));
    EXPECT_THAT(refused.err, HasSubstr("--date-order DMY|MDY|YMD settles which"));
    EXPECT_EQ(storeBytes(), "(no store)");

    // Read as DMY the date is January 11, week 349, which the history has with other numbers. That
    // makes it a correction, so --replace is needed and nothing is added.
    const Finished settled = run({"import", results, "--date-order", "DMY", "--replace"});
    EXPECT_EQ(settled.exitCode, 0) << settled.err;
    EXPECT_EQ(settled.out, "added 0, corrected 1, unchanged 0\n");
    EXPECT_EQ(exportedWeek(349), "1997-01-11,5,12,19,24,28,30");
}

TEST_F(ResultsImportTest, RefusalsNameTheLineOfTheFile)
{
    const struct
    {
        const char* name;
        std::string text;
        QStringList options;
        std::string message; // after "FILE:"
    } cases[] = {
        {"a known week with other numbers, newest first",
         "08.03.1997;40;3;17;29;8;44\n01.03.1997;5;12;19;24;28;30\n22.02.1997;1;2;3;4;5;6\n",
         {},
         "3: the week of 1997-02-22 is known as"},
        {"a file that starts after the next new week",
         "15.03.1997;5;12;19;24;28;30\n",
         {},
         "1: the file starts with the week of 1997-03-15, which leaves a gap"},
        {"an order that is no order",
         "1997-03-01,1,2,3,4,5,6\n",
         {"--date-order", "DYM"},
         "--date-order takes DMY, MDY or YMD"},
        {"five number fields named",
         "1997-03-01,1,2,3,4,5,6\n",
         {"--number-columns", "2,3,4,5,6"},
         "--number-columns names six fields, or one that holds all six"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString results = file("results.txt", c.text);
        const Finished result = run(QStringList{"import", results} + c.options);
        EXPECT_NE(result.exitCode, 0);
        EXPECT_THAT(result.err, HasSubstr(c.message));
        // A wrong option is not tied to a line of the file, so only the cases without options must
        // begin with the file name and line number.
        if (c.options.isEmpty())
            EXPECT_THAT(result.err, StartsWith(results.toStdString() + ":" + c.message));
        // Nothing may be kept from a refused file, not even its good lines: the first case has two
        // new weeks above the one that is refused.
        EXPECT_EQ(storeBytes(), "(no store)");
    }
}

} // namespace
} // namespace lotto
