// The subcommands as a user runs them: the real program in its own process, with private
// per-user folders, its exit code, its standard output and error, and the store's bytes.

#include "app/single_instance.h"
#include "cli/command_process.h"
#include "data/draw_csv.h"
#include "support/draw_test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lotto {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Drives the help, export, import, render and check commands through run() and measures most
// results against the built-in history, 356 weekly draws from 1990-05-05 to 1997-02-22. Tests
// append lines to that history or change one of them, import the result and then look at the
// reported counts, at a new export and at storeBytes(). Exit code 0 stands for success, 1 for a
// command that could not be carried out and 2 for a wrong command line. What one run saves is
// there for the next run of the same test, so the order matters: several tests place a dry run or
// a refusal before the import that really writes.
class CommandLineTest : public CommandProcessTest
{
};

// Table-driven: a new usage rule needs only a new row. When several rules are broken at once, the
// row also fixes which one is reported, as in the row with "-7", where seven numbers are counted
// before the range of any is judged.
TEST_F(CommandLineTest, HelpVersionAndUsageErrors)
{
    // The trend-graph dates break one rule each: 1990-05-06 is a Sunday, 1990-04-28 is a Saturday
    // but one week before the first draw, 1997-03-01 is a Saturday one week after the last
    // built-in draw, and 1990-13-01 is no date. In the check rows, 2147483648 is one more than a
    // 32-bit int can hold; it must still be reported as out of range, and not as text that is no
    // number. 9999-12-31 is a Friday, so the next Saturday would need a five-digit year.
    const struct
    {
        QStringList arguments;
        int exitCode;
        // A fragment of standard output, not the whole of it, so help texts can grow without
        // touching this table.
        const char* out;
        const char* err;
    } cases[] = {
        {{"--help"}, 0, "Usage: lotto648 [COMMAND [ARGUMENTS]]", ""},
        {{"help"}, 0, "  check N1 .. N6", ""},
        {{"--version"}, 0, "lotto648 1.0.0\n", ""},
        {{"help", "import"}, 0, "Usage: lotto648 import FILE [--replace] [--dry-run]", ""},
        {{"render", "--help"}, 0, "skipping-table, patterns, random-generator", ""},
        {{"help", "frobnicate"}, 2, "", "lotto648 help: no command \"frobnicate\""},
        {{"frobnicate"}, 2, "", "lotto648: no command \"frobnicate\"\nTry 'lotto648 --help'."},
        {{"--frobnicate"}, 2, "", "unknown option \"--frobnicate\""},
        {{"export", "a.csv", "b.csv"}, 2, "", "one FILE at most"},
        {{"import"}, 2, "", "which FILE?"},
        {{"import", "a.csv", "--force"}, 2, "", "Unknown option 'force'"},
        {{"render", "main"}, 2, "", "where to? (-o FILE.png)"},
        {{"render", "charts", "-o", "x.png"}, 2, "", "no view \"charts\""},
        {{"render", "main", "-o"}, 2, "", "Missing value after '-o'"},
        {{"render", "patterns", "-o", "x.png", "--period", "six"}, 2, "", "not a whole number"},
        {{"render", "patterns", "-o", "x.png", "--period", "6"}, 2, "", "from 1 to 5, not 6"},
        {{"render", "trend-graph", "-o", "x.png", "--date", "1990-05-06"},
         2,
         "",
         "1990-05-06 is not a Saturday"},
        {{"render", "trend-graph", "-o", "x.png", "--date", "1990-04-28"},
         2,
         "",
         "before the first draw"},
        {{"render", "trend-graph", "-o", "x.png", "--date", "1997-03-01"},
         2,
         "",
         "the Saturday of a stored draw"},
        {{"render", "trend-graph", "-o", "x.png", "--date", "1990-13-01"},
         2,
         "",
         "not a date YYYY-MM-DD"},
        {{"render", "main", "-o", "x.png", "--scale", "9"}, 2, "", "from 1 to 4, not \"9\""},
        {{"check", "1", "2", "3", "4", "5"}, 2, "", "six numbers, not 5"},
        {{"check", "1", "2", "3", "4", "5", "49"}, 2, "", "49 is not from 1 to 48"},
        {{"check", "1", "2", "3", "4", "5", "5"}, 2, "", "the number 5 appears twice"},
        {{"check", "1", "2", "3", "4", "5", "six"}, 2, "", "\"six\" is not a number"},
        {{"check", "1", "2", "3", "4", "5", "6", "--since", "May 1990"}, 2, "", "not a date"},
        {{"check", "1", "2", "3", "4", "5", "6", "--since", "9999-12-31"},
         2,
         "",
         "\"9999-12-31\" leaves no Saturday up to 9999-12-31, the last day a date may name"},
        {{"check", "1", "2", "3", "4", "5", "6", "--since", "10000-01-01"}, 2, "", "not a date"},
        {{"check", "1", "2", "3", "4", "5", "6", "--since"}, 2, "", "Missing value after"},
        {{"check", "1", "2", "3", "4", "5", "6", "--frobnicate"}, 2, "", "Unknown option"},
        // Negative numbers are numbers, not options, wherever they stand.
        {{"check", "-1", "1", "2", "3", "4", "5"}, 2, "", "the number -1 is not from 1 to 48"},
        {{"check", "--json", "1", "2", "-3", "4", "5", "6"}, 2, "", "-3 is not from 1 to 48"},
        {{"check", "1", "2", "3", "4", "5", "6", "--since", "1995-01-01", "-7"},
         2,
         "",
         "six numbers, not 7"},
        {{"check", "1", "2", "3", "4", "5", "2147483648"},
         2,
         "",
         "\"2147483648\" is not from 1 to 48"},
        {{"check", "-99999999999", "2", "3", "4", "5", "6"},
         2,
         "",
         "\"-99999999999\" is not from 1 to 48"},
    };
    for (const auto& c : cases) {
        // Names the command line in the failure message; without it a failure in the loop would
        // not tell which row it belongs to.
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Finished result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_THAT(result.out, HasSubstr(c.out));
        EXPECT_THAT(result.err, HasSubstr(c.err));
        // Every usage error must also point to the help. The match stops after the program name,
        // so that a hint naming a subcommand fits too.
        if (c.exitCode == 2)
            EXPECT_THAT(result.err, HasSubstr("Try 'lotto648"));
        else
            EXPECT_EQ(result.err, "");
    }
    // Checked once after all rows: a render call that is refused for its arguments must not leave
    // an image behind.
    EXPECT_FALSE(QFile::exists(home.filePath("x.png")));
}

// Covers the three ways to name the destination: no FILE, "-" and a path. All of them must give
// the same bytes, those of builtInDrawCsv().
TEST_F(CommandLineTest, ExportOfAFreshInstallationIsTheBuiltInHistory)
{
    const Finished toOutput = run({"export"});
    EXPECT_EQ(toOutput.exitCode, 0) << toOutput.err;
    EXPECT_EQ(toOutput.out, builtInDrawCsv());
    EXPECT_EQ(run({"export", "-"}).out, builtInDrawCsv());

    const QString target = home.filePath("history.csv");
    EXPECT_EQ(run({"export", target}).exitCode, 0);
    QFile written(target);
    // Stops the test here if the export made no file, because the comparison of its content would
    // then mean nothing.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), builtInDrawCsv());
    EXPECT_EQ(storeBytes(), "(no store)"); // reading creates nothing

    // The command line itself is well formed, so this is exit code 1 and not 2. The message has to
    // name the path; the reason after the colon is left open, as it may differ between systems.
    const Finished unwritable = run({"export", home.filePath("no/such/folder/history.csv")});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_THAT(unwritable.err, HasSubstr("no/such/folder/history.csv: "));
}

// The round trip: whatever export writes, import must accept and recognise as already known, week
// by week.
TEST_F(CommandLineTest, ExportThenImportChangesNothing)
{
    const QString exported = home.filePath("history.csv");
    ASSERT_EQ(run({"export", exported}).exitCode, 0);
    const Finished imported = run({"import", exported});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, "added 0, corrected 0, unchanged 356\n");
    // An import with nothing to add or correct does not even create the store.
    EXPECT_EQ(storeBytes(), "(no store)");
    EXPECT_EQ(run({"export"}).out, builtInDrawCsv());
}

// One file goes through import three times: as a dry run, for real, and once more when its weeks
// are known. The last run counts 356 + 2 = 358 unchanged weeks and adds nothing, so importing the
// same file again does no harm.
TEST_F(CommandLineTest, TwoNewWeeksAreAddedAndExportedAtTheEnd)
{
    // The first line is deliberately unsorted, since the order of the numbers has to survive
    // saving and export. The second is a week with six zeros, which is accepted as a draw without
    // numbers; a mixture of zeros and numbers is refused.
    const std::string twoWeeks = "1997-03-01,8,3,44,21,17,30\n1997-03-08,0,0,0,0,0,0\n";
    const QString input = file("new.csv", builtInWith(twoWeeks));

    // Has to come before the real import: afterwards both weeks would be known and there would be
    // nothing left to announce.
    const Finished dryRun = run({"import", input, "--dry-run"});
    EXPECT_EQ(dryRun.out, "would add 2, correct 0; unchanged 356\n");
    EXPECT_EQ(storeBytes(), "(no store)");

    const Finished imported = run({"import", input});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, "added 2, corrected 0, unchanged 356\n");
    const Finished exported = run({"export"});
    // The new weeks must follow directly after the last built-in draw, with their numbers in the
    // order of the file.
    EXPECT_THAT(exported.out, EndsWith("1997-02-22,10,16,27,30,37,47\n" + twoWeeks));
    EXPECT_EQ(exported.out, builtInWith(twoWeeks));
    // The saved draws reach every reader: the ticket of the new draw matches it.
    EXPECT_THAT(run({"check", "3", "8", "17", "21", "30", "44", "--since", "1997-03-01"}).out,
                HasSubstr("1997-03-01  8 3 44 21 17 30  (6 matched)"));

    // Again: the weeks are known now.
    EXPECT_EQ(run({"import", input}).out, "added 0, corrected 0, unchanged 358\n");
}

// Compares weeks as sets of numbers. A different order is no change, a different number is a
// conflict, and only --replace turns the conflict into a correction.
TEST_F(CommandLineTest, AKnownWeekWithOtherNumbersNeedsReplace)
{
    // The built-in draw of September 22, 1990 is stored as 13 38 4 19 21 16: the same set in
    // another order is the same draw.
    std::string text(builtInDrawCsv());
    const std::string stored = "1990-09-22,13,38,4,19,21,16\n";
    // Both replacements below use this position. If the line were not found, std::string::replace
    // would throw instead of giving a readable failure.
    ASSERT_NE(text.find(stored), std::string::npos);
    std::string reordered = text;
    reordered.replace(text.find(stored), stored.size(), "1990-09-22,4,13,16,19,21,38\n");
    EXPECT_EQ(run({"import", file("reordered.csv", reordered)}).out,
              "added 0, corrected 0, unchanged 356\n");

    std::string corrected = text;
    // Here 4 gives way to 1 and the other five numbers stay, which is the smallest change that
    // makes a different set.
    corrected.replace(text.find(stored), stored.size(), "1990-09-22,1,13,16,19,21,38\n");
    const QString input = file("corrected.csv", corrected);
    const Finished refused = run({"import", input});
    EXPECT_EQ(refused.exitCode, 1);
    // The whole message is compared, including the file and line, the stored numbers in their
    // stored order and the hint at --replace.
    EXPECT_EQ(refused.err, input.toStdString() +
                               ":22: the week of 1990-09-22 is known as 13 38 4 19 21 16, not 1 13 "
                               "16 19 21 38 (--replace applies such weeks as corrections)\n");
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(storeBytes(), "(no store)");

    // Together --replace and --dry-run only report: 1 corrected and 355 unchanged make up the 356
    // weeks, and still no store is created.
    EXPECT_EQ(run({"import", input, "--replace", "--dry-run"}).out,
              "would add 0, correct 1; unchanged 355\n");
    EXPECT_EQ(storeBytes(), "(no store)");
    EXPECT_EQ(run({"import", input, "--replace"}).out, "added 0, corrected 1, unchanged 355\n");
    // The corrected week is exported in the order of the imported file, so the export equals that
    // file byte for byte.
    EXPECT_EQ(run({"export"}).out, corrected);
}

// Each bad file is tried on a store that already holds one week more than the built-in history. An
// import is all or nothing: good lines ahead of the bad one must not be saved either.
TEST_F(CommandLineTest, RefusedFilesChangeNotAByteOfTheStore)
{
    // A store with one saved week already, so that there are bytes to keep.
    ASSERT_EQ(run({"import", file("one.csv", builtInWith("1997-03-01,1,2,3,4,5,6\n"))}).exitCode,
              0);
    const QByteArray before = storeBytes();
    // Without a store at this point, the comparisons below would only show that none was created,
    // not that existing bytes are kept.
    ASSERT_NE(before, "(no store)");

    const std::string header = "date,n1,n2,n3,n4,n5,n6\n";
    const std::string first = "1990-05-05,12,15,19,24,28,30\n";
    std::vector<Draw> tooMany(static_cast<std::size_t>(4682), makeDraw({1, 2, 3, 4, 5, 6}));
    // Three mebibytes (3 << 20 = 3145728 bytes), filled by a fixed formula instead of a random
    // source, so that each run of the test reads the same bytes.
    std::string garbage(3 << 20, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 2654435761u) >> 13);
    const struct
    {
        const char* name;
        std::string text;
        // Only the beginning of the message, so a row may stop early. The row for the oversized
        // file starts with a space because that refusal concerns the whole file and names no line.
        std::string message; // after "FILE:"
    } cases[] = {
        {"header and lines with other separators", "date;n1;n2;n3;n4;n5;n6\n" + first,
         "2: no field reads as a date"},
        {"five numbers", header + "1990-05-05,12,15,19,24,28\n",
         "2: expected a date and six "
         "numbers separated by commas, "
         "found 6 fields"},
        {"eight columns", builtInWith("1997-03-01,1,2,3,4,5,6,7\n"), "358: expected a date"},
        {"not a Saturday", builtInWith("1997-03-02,1,2,3,4,5,6\n"),
         "358: the date 1997-03-02 is not the Saturday after 1997-02-22"},
        {"out of sequence", header + first + "1990-05-19,1,2,3,4,5,6\n1990-05-12,1,2,3,4,5,6\n",
         "3: the date 1990-05-19 is not the Saturday after 1990-05-05"},
        {"before May 5, 1990", header + "1990-04-28,1,2,3,4,5,6\n" + first,
         "2: the date 1990-04-28 is not a Saturday of the draws, which began on 1990-05-05"},
        {"a gap", builtInWith("1997-03-08,1,2,3,4,5,6\n"),
         "358: the date 1997-03-08 is not the Saturday after 1997-02-22"},
        {"beyond the archive limit", writeDrawCsv(tooMany),
         "4683: the history can hold at most "
         "4681 draws"},
        {"number 49", builtInWith("1997-03-01,1,2,3,4,5,49\n"),
         "358: \"49\" is not a number from 0 to 48"},
        {"repeated number", builtInWith("1997-03-01,1,2,3,4,5,5\n"),
         "358: the number 5 appears twice"},
        {"partly zero", builtInWith("1997-03-01,1,2,3,0,0,0\n"), "358: the draw is partly empty"},
        {"text for a number", builtInWith("1997-03-01,1,two,3,4,5,6\n"),
         "358: \"two\" is not a number from 0 to 48"},
        {"empty file", "", "1: the file is empty"},
        {"megabytes of garbage", garbage, " the file is larger than any draw history"},
        {"a known week changed", builtInWith("1997-03-01,1,2,3,4,5,7\n"),
         "358: the week of 1997-03-01 is known as 1 2 3 4 5 6, not 1 2 3 4 5 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString input = file("bad.csv", c.text);
        // A dry run must refuse just what a real import refuses; otherwise its forecast could not
        // be relied on.
        for (const QStringList& options : {QStringList{}, QStringList{"--dry-run"}}) {
            const Finished result = run(QStringList{"import", input} + options);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_THAT(result.err, StartsWith(input.toStdString() + ":" + c.message));
            EXPECT_EQ(result.out, "");
            // Compared after every single run, so that a change to the store is reported with the
            // row that caused it.
            EXPECT_EQ(storeBytes(), before);
        }
    }
    // Standard input is read the same way and named so.
    const Finished fromInput = run({"import", "-"}, "date,n1\n");
    EXPECT_EQ(fromInput.exitCode, 1);
    EXPECT_THAT(fromInput.err, StartsWith("<stdin>:1: no line of draws follows the header"));
    EXPECT_EQ(storeBytes(), before);
}

// The input differs from an exported file only in its first three bytes and its line ends. Neither
// may reach the numbers or the store, so the export at the end has plain line feeds and no mark
// again.
TEST_F(CommandLineTest, SpreadsheetFilesWithByteOrderMarkAndCrLfAreAccepted)
{
    // The three bytes of the UTF-8 byte order mark. They stand directly before the header, where
    // they would become part of its first field if they were not skipped.
    std::string text = "\xEF\xBB\xBF";
    for (char c : builtInWith("1997-03-01,1,2,3,4,5,6\n")) {
        // Puts a carriage return before each line feed, so "6\n" becomes "6\r\n". If it were not
        // removed, it would stick to the last number of the line.
        if (c == '\n')
            text += '\r';
        text += c;
    }
    const Finished imported = run({"import", "-"}, QByteArray::fromStdString(text));
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, "added 1, corrected 0, unchanged 356\n");
    EXPECT_EQ(run({"export"}).out, builtInWith("1997-03-01,1,2,3,4,5,6\n"));
}

// Only the import that writes needs the lock. Export, check, render and a dry run merely read, and
// must work while it is held.
TEST_F(CommandLineTest, ImportRefusesWhileTheProgramRunsAndTheReadersGoOn)
{
    const QString input = file("new.csv", builtInWith("1997-03-01,1,2,3,4,5,6\n"));
    {
        // Held by the test process itself, while the commands run in processes of their own and
        // find it taken. It has to be a named object: a temporary would be destroyed at the end of
        // the statement, before the first command starts.
        const SingleInstance running; // the lock the program holds while it runs
        // If another process already had the lock, the refusal below would not be due to this
        // object.
        ASSERT_TRUE(running.isFirst());
        const Finished refused = run({"import", input});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_THAT(refused.err, HasSubstr("the program is running; close it first"));
        EXPECT_EQ(storeBytes(), "(no store)");

        EXPECT_EQ(run({"import", input, "--dry-run"}).out,
                  "would add 1, correct 0; unchanged 356\n");
        EXPECT_EQ(run({"export"}).out, builtInDrawCsv());
        EXPECT_EQ(run({"check", "1", "2", "3", "4", "5", "6"}).exitCode, 0);
        EXPECT_EQ(run({"render", "main", "-o", home.filePath("main.png")}).exitCode, 0);
    }
    // The end of the block above has destroyed the lock object. The same command now succeeds,
    // which shows that the lock was the only obstacle.
    EXPECT_EQ(run({"import", input}).out, "added 1, corrected 0, unchanged 356\n");
}

// The commands differ in what they do with an unreadable store. Import and export fail with exit
// code 1, while check carries on with the built-in history and says so.
TEST_F(CommandLineTest, AStoreThatCannotBeReadIsLeftAsItIs)
{
    // The folder comes first, since opening a file for writing does not create missing folders.
    // Path and name must be those the program uses; otherwise it would find no store and behave as
    // freshly installed.
    QDir(home.path()).mkpath("data/lotto648");
    file("data/lotto648/draws.sqlite", "not a store at all");
    const QByteArray before = storeBytes();
    const Finished imported =
        run({"import", file("new.csv", builtInWith("1997-03-01,1,2,3,4,5,6\n"))});
    EXPECT_EQ(imported.exitCode, 1);
    EXPECT_THAT(imported.err, HasSubstr("cannot be used"));
    const Finished exported = run({"export"});
    EXPECT_EQ(exported.exitCode, 1); // an export without the saved draws would be wrong
    EXPECT_EQ(exported.out, "");
    const Finished checked = run({"check", "1", "2", "3", "4", "5", "6"});
    EXPECT_EQ(checked.exitCode, 0);
    EXPECT_THAT(checked.err, HasSubstr("checking against the built-in history"));
    // The JSON says so too, not only standard error.
    const Finished json = run({"check", "1", "2", "3", "4", "5", "6", "--json"});
    EXPECT_EQ(json.exitCode, 0);
    // Matched as text with its indentation and line break, so the layout of the JSON is fixed here
    // as well as the value.
    EXPECT_THAT(json.out, HasSubstr("\n  \"savedDrawsRead\": false,\n"));
    // One comparison after all four commands covers both the import that failed and the readers:
    // none of them may repair, replace or delete the file.
    EXPECT_EQ(storeBytes(), before);
}

// The 354 draws of the check are two fewer than the 356 weeks of the history. The text and the
// JSON come from separate runs with the same ticket and must agree on the draws, the p-value and
// the hits.
TEST_F(CommandLineTest, CheckPrintsTheTableAndTheSameAsJson)
{
    // The latest built-in draw as the ticket: it matches itself, and one draw in 1991 by four.
    const QStringList ticket{"check", "10", "16", "27", "30", "37", "47"};
    const Finished text = run(ticket);
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_THAT(text.out, StartsWith("Ticket 10 16 27 30 37 47 against 354 draws\n"));
    EXPECT_THAT(text.out, HasSubstr("      6         1       0.00\n"));
    EXPECT_THAT(text.out, HasSubstr("Exact multinomial test, 3 to 6 matches as one class:\n"
                                    "  p-value 0.3745 (exact up to 500 draws)\n"));
    // Hits are listed from 4 matches on. The draw of 1991-08-03 shares 10, 16, 27 and 30 with the
    // ticket; 5 and 48 are not on it.
    EXPECT_THAT(text.out, HasSubstr("Draws with 4 or more matches:\n"
                                    "  1991-08-03  5 10 16 27 30 48  (4 matched)\n"
                                    "  1997-02-22  10 16 27 30 37 47  (6 matched)\n"));

    const Finished json = run(ticket + QStringList{"--json"});
    QJsonParseError error;
    const QJsonObject object =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &error).object();
    // After a parse error the document is empty and each check below would fail in turn, so the
    // test stops here and prints the output instead.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out;
    // QJsonObject returns its keys sorted, so this fixes which members exist but not their order
    // in the text. The extra parentheses keep the commas of the list from splitting the macro's
    // arguments.
    EXPECT_EQ(object.keys(),
              (QStringList{"chiSquare", "degreesOfFreedom", "draws", "expected", "firstSaturday",
                           "hits", "matches", "pValue", "savedDrawsRead", "test", "ticket"}));
    EXPECT_EQ(object["ticket"].toArray(), (QJsonArray{10, 16, 27, 30, 37, 47}));
    EXPECT_EQ(object["firstSaturday"].toString(), "1990-05-05");
    // True although no store exists: having nothing saved is not the same as failing to read it.
    // Comparing with a QJsonValue also fails if the member is missing, whereas toBool() would
    // quietly turn that into false.
    EXPECT_EQ(object["savedDrawsRead"], QJsonValue(true));
    EXPECT_EQ(object["test"].toString(), "exact");
    // Null and not absent: a missing member would be undefined, which does not equal null. The
    // exact test has no chi-square value to give.
    EXPECT_EQ(object["chiSquare"], QJsonValue(QJsonValue::Null));
    EXPECT_EQ(object["degreesOfFreedom"], QJsonValue(QJsonValue::Null));
    EXPECT_EQ(object["draws"].toInt(), 354);
    int total = 0;
    double expected = 0;
    // There are seven classes, from 0 to 6 matches. Each draw falls into exactly one, so the
    // counts add up to the 354 draws, and so do the expected counts, apart from rounding.
    for (int k = 0; k < 7; ++k) {
        total += object["matches"].toArray()[k].toInt();
        expected += object["expected"].toArray()[k].toDouble();
    }
    EXPECT_EQ(total, 354);
    EXPECT_NEAR(expected, 354, 1e-9);
    EXPECT_NEAR(object["pValue"].toDouble(), 0.37451, 1e-5);
    const QJsonArray hits = object["hits"].toArray();
    // Must hold before hits[1] is used below.
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(hits[1].toObject()["date"].toString(), "1997-02-22");
    EXPECT_EQ(hits[1].toObject()["numbers"].toArray(), (QJsonArray{10, 16, 27, 30, 37, 47}));
    EXPECT_EQ(hits[1].toObject()["matched"].toInt(), 6);

    // Since a day: the draws from the first Saturday on or after it.
    EXPECT_THAT(run(ticket + QStringList{"--since", "1997-02-20"}).out,
                StartsWith("Ticket 10 16 27 30 37 47 against 1 draw since 1997-02-22\n"));
}

// Every history the program ships with is tested exactly, up to 500 draws; on none the check
// tests nothing.
TEST_F(CommandLineTest, CheckTestsEverySampleAsItAllows)
{
    // The first p-value can be worked out by hand. Of the 12271512 possible draws of 6 from 48,
    // 229600 + 12915 + 252 + 1 = 242768 match a ticket in 3, 4, 5 or 6 numbers, a share of
    // 0.019783. That class is the least likely one, so for a single draw its chance is the
    // p-value. In the third row, December 19, 9999 is a Sunday and the next Saturday is December
    // 25.
    const struct
    {
        QStringList arguments;
        const char* start;
        const char* test; // the lines of the test
        // Compared as one piece of text, which also fixes the order and indentation of the
        // members. Some rows stop before "pValue" or earlier.
        const char* json; // the members of the JSON from "test" to "pValue"
    } cases[] = {
        // The latest draw alone, matched by itself: the chance of 3 or more matches.
        {{"check", "10", "16", "27", "30", "37", "47", "--since", "1997-02-22"},
         "Ticket 10 16 27 30 37 47 against 1 draw since 1997-02-22\n",
         "\nExact multinomial test, 3 to 6 matches as one class:\n"
         "  p-value 0.0198 (exact up to 500 draws)\n",
         "\"test\": \"exact\",\n  \"chiSquare\": null,\n  \"degreesOfFreedom\": null,\n"
         "  \"pValue\": 0.019783055258390327,\n"},
        // The example of the README: 112 draws, 2.1 of them expected with 3 or more matches.
        {{"check", "3", "11", "19", "27", "35", "42", "--since", "1995-01-01"},
         "Ticket 3 11 19 27 35 42 against 112 draws since 1995-01-07\n",
         "\nExact multinomial test, 3 to 6 matches as one class:\n"
         "  p-value 0.8584 (exact up to 500 draws)\n",
         "\"test\": \"exact\",\n  \"chiSquare\": null,\n  \"degreesOfFreedom\": null,\n"},
        // No draw in range, and the Saturday named all the same: the last one a date can name.
        {{"check", "1", "2", "3", "4", "5", "6", "--since", "9999-12-19"},
         "Ticket 1 2 3 4 5 6 against 0 draws since 9999-12-25\n",
         "\nNo draw to test.\n",
         "\"test\": null,\n  \"chiSquare\": null,\n  \"degreesOfFreedom\": null,\n"
         "  \"pValue\": null,\n"},
        {{"check", "1", "2", "3", "4", "5", "6", "--since", "1997-03-01"},
         "Ticket 1 2 3 4 5 6 against 0 draws since 1997-03-01\n",
         "\nNo draw to test.\n",
         "\"test\": null,\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Finished text = run(c.arguments);
        EXPECT_EQ(text.exitCode, 0) << text.err;
        EXPECT_THAT(text.out, StartsWith(c.start));
        EXPECT_THAT(text.out, HasSubstr(c.test));
        EXPECT_EQ(text.err, "");
        // The row's own expected text tells whether there is a draw to test. If there is none,
        // neither the name of a test nor a p-value may appear anywhere in the output.
        if (std::string(c.test).find("No draw") != std::string::npos) {
            EXPECT_THAT(text.out, Not(HasSubstr("chi-square")));
            EXPECT_THAT(text.out, Not(HasSubstr("p-value")));
        }
        const Finished json = run(c.arguments + QStringList{"--json"});
        EXPECT_EQ(json.exitCode, 0) << json.err;
        EXPECT_THAT(json.out, HasSubstr(c.json));
        QJsonParseError error;
        // The fragment above could match in broken JSON too, so the whole output is parsed as
        // well; only the error matters and the document is dropped.
        QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << json.out;
    }
}

} // namespace
} // namespace lotto
