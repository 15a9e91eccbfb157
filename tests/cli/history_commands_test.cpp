// The commands that change the saved history one step at a time and show its versions: add,
// an import of only some weeks, log, undo and redo, as processes on a private store.

#include "app/single_instance.h"
#include "cli/command_process.h"
#include "data/draw_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <regex>
#include <span>
#include <sqlite3.h>

namespace lotto {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The tests also use its length, 23 characters, as the offset of the first data row in the
// built-in CSV, so it must stay equal to that text's first line.
const std::string header = "date,n1,n2,n3,n4,n5,n6\n";

// One run of the program and what it must give. The steps of an array share one store, so what a
// step expects depends on the steps before it.
struct Step
{
    const char* name;
    QStringList arguments;
    int exitCode;
    std::string out;
    std::string err; // the start of standard error
    // Only false is checked, by comparing the store's bytes; true merely allows a change.
    bool changesStore;
};

// Adds two helpers to the process fixture: one runs a table of steps, the other makes the log
// comparable by hiding the times, which differ from run to run.
class HistoryCommandsTest : public CommandProcessTest
{
protected:
    // Runs the steps in order on the one store; a step that changes nothing leaves its bytes.
    void runSteps(std::span<const Step> steps)
    {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            // While there is no store this is the text "(no store)", so a refused first step must
            // not even create the file.
            const QByteArray before = storeBytes();
            const Finished result = run(step.arguments);
            EXPECT_EQ(result.exitCode, step.exitCode);
            EXPECT_EQ(result.out, step.out);
            EXPECT_THAT(result.err, StartsWith(step.err));
            // StartsWith("") matches any text, so a step that expects silence needs this exact
            // check as well.
            if (step.err.empty()) {
                EXPECT_EQ(result.err, "");
            }
            if (!step.changesStore) {
                EXPECT_EQ(storeBytes(), before);
            }
        }
    }

    // The log with every time of a save shown as <time>, after checking that it is one.
    std::string logWithoutTimes(const QStringList& options = {})
    {
        const Finished log = run(QStringList{"log"} + options);
        EXPECT_EQ(log.exitCode, 0) << log.err;
        EXPECT_EQ(log.err, "");
        // A time in another form is left as it is and makes the caller's exact comparison fail.
        // The pattern takes years of four digits, so the test of far-off times reads the raw log
        // instead.
        static const std::regex time("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ");
        return std::regex_replace(log.out, time, "<time>");
    }
};

TEST_F(HistoryCommandsTest, AddSavesTheNextWeekOrACorrectionWithTheRulesOfAnImport)
{
    // The built-in history ends with 1997-02-22, so 1997-03-01 is the next new week. Once it and
    // 1997-03-08 are saved, the refused steps use 1997-03-15, the next one then, so that the date
    // is valid and the numbers are what is refused. The step with "1,2" still passes six number
    // arguments, which gets it past the count check; only a wrong count ends with 2, the other
    // refusals with 1. Inserting or moving a step that saves shifts the dates the later ones need.
    const Step steps[] = {
        {"a week beyond the next",
         {"add", "1997-03-08", "1", "2", "3", "4", "5", "6"},
         1,
         "",
         "lotto648 add: the week of 1997-03-08 is not the next new week, 1997-03-01: the weeks "
         "between would be missing\n",
         false},
        {"the next new week, in any order",
         {"add", "1997-03-01", "44", "3", "21", "8", "30", "17"},
         0,
         "added the draw of Saturday March  1, 1997: 3 8 17 21 30 44\n",
         "",
         true},
        {"a correction without --replace",
         {"add", "1997-03-01", "1", "2", "3", "4", "5", "6"},
         1,
         "",
         "lotto648 add: the week of 1997-03-01 is known as 3 8 17 21 30 44, not 1 2 3 4 5 6 "
         "(--replace applies such weeks as corrections)\n",
         false},
        {"a correction with --replace",
         {"add", "1997-03-01", "1", "2", "3", "4", "5", "6", "--replace"},
         0,
         "corrected the draw of Saturday March  1, 1997 to 1 2 3 4 5 6 (it was 3 8 17 21 30 44)\n",
         "",
         true},
        {"the same numbers again",
         {"add", "1997-03-01", "6", "5", "4", "3", "2", "1"},
         0,
         "unchanged: the draw of Saturday March  1, 1997 is already 1 2 3 4 5 6\n",
         "",
         false},
        {"a built-in week corrected",
         {"add", "1990-05-05", "1", "2", "3", "4", "5", "6", "--replace"},
         0,
         "corrected the draw of Saturday May  5, 1990 to 1 2 3 4 5 6 (it was 12 15 19 24 28 30)\n",
         "",
         true},
        {"six zeros",
         {"add", "1997-03-08", "0", "0", "0", "0", "0", "0"},
         0,
         "added the draw of Saturday March  8, 1997: no draw (six zeros)\n",
         "",
         true},
        {"not a Saturday",
         {"add", "1997-03-14", "1", "2", "3", "4", "5", "6"},
         1,
         "",
         "lotto648 add: the date 1997-03-14 is not a Saturday of the draws, which began on "
         "1990-05-05\n",
         false},
        {"before the first draw",
         {"add", "1990-04-28", "1", "2", "3", "4", "5", "6"},
         1,
         "",
         "lotto648 add: the date 1990-04-28 is not a Saturday",
         false},
        {"not a date",
         {"add", "15.03.1997", "1", "2", "3", "4", "5", "6"},
         1,
         "",
         "lotto648 add: \"15.03.1997\" is not a date of the form YYYY-MM-DD\n",
         false},
        {"an impossible day",
         {"add", "1997-02-30", "1", "2", "3", "4", "5", "6"},
         1,
         "",
         "lotto648 add: \"1997-02-30\" is not a date of the form YYYY-MM-DD\n",
         false},
        {"number 49",
         {"add", "1997-03-15", "1", "2", "3", "4", "5", "49"},
         1,
         "",
         "lotto648 add: \"49\" is not a number from 0 to 48\n",
         false},
        {"a negative number",
         {"add", "1997-03-15", "1", "2", "3", "4", "5", "-1"},
         1,
         "",
         "lotto648 add: \"-1\" is not a number from 0 to 48\n",
         false},
        {"a number twice",
         {"add", "1997-03-15", "1", "2", "3", "4", "5", "5"},
         1,
         "",
         "lotto648 add: the number 5 appears twice\n",
         false},
        {"partly zero",
         {"add", "1997-03-15", "1", "2", "3", "0", "0", "0"},
         1,
         "",
         "lotto648 add: the draw is partly empty",
         false},
        {"a comma in a number",
         {"add", "1997-03-15", "1,2", "3", "4", "5", "6", "7"},
         1,
         "",
         "lotto648 add: \"1,2\" is not a number from 0 to 48\n",
         false},
        {"a line end in the date",
         {"add", "1997-03-15\n1997-03-22", "1", "2", "3", "4", "5", "6"},
         1,
         "",
         "lotto648 add: \"1997-03-15\\n1997-03-22\" is not a date of the form YYYY-MM-DD\n",
         false},
        {"text for a number",
         {"add", "1997-03-15", "1", "two", "3", "4", "5", "6"},
         1,
         "",
         "lotto648 add: \"two\" is not a number from 0 to 48\n",
         false},
        {"five numbers",
         {"add", "1997-03-15", "1", "2", "3", "4", "5"},
         2,
         "",
         "lotto648 add: a date and six numbers, not 6 arguments\nTry 'lotto648 help add'.\n",
         false},
    };
    runSteps(steps);
    std::string expected(builtInDrawCsv());
    // Swaps the first data row, 1990-05-05, for its correction. The search starts behind the
    // header, so it finds the end of that row and not of the header; the row's own line end stays.
    expected.replace(header.size(), expected.find('\n', header.size()) - header.size(),
                     "1990-05-05,1,2,3,4,5,6");
    // The whole export is compared, so a row left behind by a refused step would show here.
    EXPECT_EQ(run({"export"}).out, expected + "1997-03-01,1,2,3,4,5,6\n1997-03-08,0,0,0,0,0,0\n");
}

TEST_F(HistoryCommandsTest, AddUndoAndRedoRefuseWhileTheProgramRuns)
{
    // This week must be saved before the lock is taken, because add is refused afterwards. It
    // gives undo --dry-run and log something to show.
    ASSERT_EQ(run({"add", "1997-03-01", "1", "2", "3", "4", "5", "6"}).exitCode, 0);
    const SingleInstance running; // the lock the program holds while it runs
    // Without the lock in this process the refusals below would prove nothing, so the test stops
    // here if it was not obtained.
    ASSERT_TRUE(running.isFirst());
    const Step steps[] = {
        {"add",
         {"add", "1997-03-08", "1", "2", "3", "4", "5", "6"},
         1,
         "",
         "lotto648 add: the program is running; close it first",
         false},
        {"undo", {"undo"}, 1, "", "lotto648 undo: the program is running; close it first", false},
        {"redo", {"redo"}, 1, "", "lotto648 redo: the program is running; close it first", false},
        {"undo --dry-run reads only",
         {"undo", "--dry-run"},
         0,
         "would remove the week of Saturday March  1, 1997 (1 2 3 4 5 6)\n",
         "",
         false},
        {"log reads only", {"log", "--since", "1970-01-01"}, 0, "", "", false},
    };
    // runSteps does not fit here, since the log's output holds the time of the save. For log only
    // the week's part is looked for, and the step's empty `out` is not used.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const QByteArray before = storeBytes();
        const Finished result = run(step.arguments);
        EXPECT_EQ(result.exitCode, step.exitCode);
        if (step.arguments.front() != "log") {
            EXPECT_EQ(result.out, step.out);
        } else {
            EXPECT_THAT(result.out, HasSubstr("1997-03-01  1 2 3 4 5 6"));
        }
        EXPECT_THAT(result.err, StartsWith(step.err));
        // Checked for all the steps, the readers included, without looking at `changesStore`.
        EXPECT_EQ(storeBytes(), before);
    }
}

TEST_F(HistoryCommandsTest, AnImportMayHoldOnlyTheWeeksFromAKnownOneOn)
{
    const Step steps[] = {
        {"only the new weeks",
         {"import", file("new.csv", header + "1997-03-01,1,2,3,4,5,6\n1997-03-08,0,0,0,0,0,0\n")},
         0,
         "added 2, corrected 0, unchanged 0\n",
         "",
         true},
        {"a known week, then a new one, as a dry run",
         {"import",
          file("more.csv", header + "1997-03-08,0,0,0,0,0,0\n1997-03-15,7,8,9,10,11,12\n"),
          "--dry-run"},
         0,
         "would add 1, correct 0; unchanged 1\n",
         "",
         false},
        {"a known week changed, then a new one",
         {"import",
          file("more.csv", header + "1997-03-08,0,0,0,0,0,0\n1997-03-15,7,8,9,10,11,12\n"),
          "--replace"},
         0,
         "added 1, corrected 0, unchanged 1\n",
         "",
         true},
        {"a built-in week corrected alone",
         {"import", file("one.csv", header + "1997-02-22,1,2,3,4,5,6\n"), "--replace"},
         0,
         "added 0, corrected 1, unchanged 0\n",
         "",
         true},
        {"a file that starts too late",
         {"import", file("late.csv", header + "1997-03-29,1,2,3,4,5,6\n")},
         1,
         "",
         home.filePath("late.csv").toStdString() +
             ":2: the file starts with the week of 1997-03-29, which leaves a gap: the first "
             "week must be a known one or the next new one, 1997-03-22\n",
         false},
        {"weeks that do not follow each other",
         {"import", file("hole.csv", header + "1997-03-22,1,2,3,4,5,6\n1997-04-05,1,2,3,4,5,6\n")},
         1,
         "",
         home.filePath("hole.csv").toStdString() +
             ":3: the date 1997-04-05 is not the Saturday after 1997-03-22\n",
         false},
        {"a header alone",
         {"import", file("none.csv", header)},
         0,
         "added 0, corrected 0, unchanged 0\n",
         "",
         false},
    };
    runSteps(steps);
    // The correction of 1997-02-22 came from a file with that week alone, and the three weeks
    // after it are still there: a short file does not cut off what follows.
    EXPECT_THAT(run({"export"}).out,
                testing::EndsWith("1997-02-22,1,2,3,4,5,6\n1997-03-01,1,2,3,4,5,6\n"
                                  "1997-03-08,0,0,0,0,0,0\n1997-03-15,7,8,9,10,11,12\n"));
}

TEST_F(HistoryCommandsTest, UndoWalksBackThroughEveryChangeAndRedoWalksForward)
{
    const std::string builtIn(builtInDrawCsv());
    // The same message serves three situations: nothing was ever saved, everything undone has been
    // redone, and a new change was made after an undo.
    const std::string nothingToRedo =
        "lotto648 redo: nothing has been undone since the last change, so there is nothing to "
        "redo\n";
    // Follows one line of changes: 1997-03-01 is added, then corrected from 6 to 7 as its last
    // number. Two undos take back the correction and then the week, two redos bring them back in
    // the opposite order, and one more undo leaves the 6. An undo goes on to the change before and
    // does not reverse the undo just made. The correction of 1997-02-22 then ends the redo,
    // although the 7 had just been undone. An undo with nothing left has another message than one
    // on a store where nothing was saved. The dry runs come directly before the real step, so both
    // texts describe the same change.
    const Step steps[] = {
        {"nothing saved",
         {"undo"},
         1,
         "",
         "lotto648 undo: nothing has been saved, so there is nothing to undo\n",
         false},
        {"nothing saved, dry run",
         {"undo", "--dry-run"},
         1,
         "",
         "lotto648 undo: nothing has been saved",
         false},
        {"nothing saved, redo", {"redo"}, 1, "", nothingToRedo, false},
        {"a new week",
         {"add", "1997-03-01", "1", "2", "3", "4", "5", "6"},
         0,
         "added the draw of Saturday March  1, 1997: 1 2 3 4 5 6\n",
         "",
         true},
        {"a correction of it",
         {"add", "1997-03-01", "1", "2", "3", "4", "5", "7", "--replace"},
         0,
         "corrected the draw of Saturday March  1, 1997 to 1 2 3 4 5 7 (it was 1 2 3 4 5 6)\n",
         "",
         true},
        {"nothing undone yet", {"redo", "--dry-run"}, 1, "", nothingToRedo, false},
        {"dry run of the correction's undo",
         {"undo", "--dry-run"},
         0,
         "would restore the draw of Saturday March  1, 1997 to 1 2 3 4 5 6 (it was 1 2 3 4 5 7)\n",
         "",
         false},
        {"the correction undone",
         {"undo"},
         0,
         "restored the draw of Saturday March  1, 1997 to 1 2 3 4 5 6 (it was 1 2 3 4 5 7)\n",
         "",
         true},
        {"the new week undone",
         {"undo"},
         0,
         "removed the week of Saturday March  1, 1997 (1 2 3 4 5 6)\n",
         "",
         true},
        {"nothing left to undo",
         {"undo"},
         1,
         "",
         "lotto648 undo: every change is taken back already, so there is nothing to undo\n",
         false},
        {"dry run of the redo",
         {"redo", "--dry-run"},
         0,
         "would bring back the week of Saturday March  1, 1997 (1 2 3 4 5 6)\n",
         "",
         false},
        {"the new week redone",
         {"redo"},
         0,
         "brought back the week of Saturday March  1, 1997 (1 2 3 4 5 6)\n",
         "",
         true},
        {"the correction redone",
         {"redo"},
         0,
         "restored the draw of Saturday March  1, 1997 to 1 2 3 4 5 7 (it was 1 2 3 4 5 6)\n",
         "",
         true},
        {"nothing left to redo", {"redo"}, 1, "", nothingToRedo, false},
        {"the correction undone again",
         {"undo"},
         0,
         "restored the draw of Saturday March  1, 1997 to 1 2 3 4 5 6 (it was 1 2 3 4 5 7)\n",
         "",
         true},
        {"a built-in week corrected",
         {"add", "1997-02-22", "1", "2", "3", "4", "5", "6", "--replace"},
         0,
         "corrected the draw of Saturday February 22, 1997 to 1 2 3 4 5 6 (it was 10 16 27 30 37 "
         "47)\n",
         "",
         true},
        {"the new change ended the redo", {"redo"}, 1, "", nothingToRedo, false},
        {"the built-in draw back",
         {"undo"},
         0,
         "restored the built-in draw of Saturday February 22, 1997, 10 16 27 30 37 47 (it was 1 2 "
         "3 4 5 6)\n",
         "",
         true},
        {"arguments", {"undo", "now"}, 2, "", "lotto648 undo: no arguments", false},
        {"arguments of redo", {"redo", "now"}, 2, "", "lotto648 redo: no arguments", false},
    };
    runSteps(steps);
    // Undoing the correction of 1997-02-22 gives the built-in row back, so the export is the
    // built-in text plus the one added week with its first numbers.
    EXPECT_EQ(run({"export"}).out, builtIn + "1997-03-01,1,2,3,4,5,6\n");
}

// The user's case: an import of the wrong file is taken back whole by one undo, and the undo
// after it goes on to the change before.
TEST_F(HistoryCommandsTest, AnImportIsOneChangeForUndoAndRedo)
{
    const std::string builtIn(builtInDrawCsv());
    // This add is change 1, which makes the import change 2 in the messages below. It also gives
    // the second undo something to go on to.
    ASSERT_EQ(run({"add", "1997-03-01", "1", "2", "3", "4", "5", "6"}).exitCode, 0);
    const QString wrong =
        file("wrong.csv", header + "1997-03-08,7,8,9,10,11,12\n1997-03-15,13,14,15,16,17,18\n");
    ASSERT_EQ(run({"import", wrong}).exitCode, 0);
    const std::string imported = builtIn + "1997-03-01,1,2,3,4,5,6\n1997-03-08,7,8,9,10,11,12\n"
                                           "1997-03-15,13,14,15,16,17,18\n";
    // The starting point must be right before undo is judged, so a wrong import stops the test
    // here.
    ASSERT_EQ(run({"export"}).out, imported);
    // A change of several weeks prints a heading with its number and source, then an indented line
    // per week in date order; a change of one week prints just its line. Both undos are followed
    // by both redos, and the add has to return first, because the imported weeks follow on from
    // 1997-03-01.
    const Step steps[] = {
        {"dry run",
         {"undo", "--dry-run"},
         0,
         "would take back change 2 (import), 2 weeks:\n"
         "  would remove the week of Saturday March  8, 1997 (7 8 9 10 11 12)\n"
         "  would remove the week of Saturday March 15, 1997 (13 14 15 16 17 18)\n",
         "",
         false},
        {"the import undone",
         {"undo"},
         0,
         "took back change 2 (import), 2 weeks:\n"
         "  removed the week of Saturday March  8, 1997 (7 8 9 10 11 12)\n"
         "  removed the week of Saturday March 15, 1997 (13 14 15 16 17 18)\n",
         "",
         true},
        {"the add before it undone",
         {"undo"},
         0,
         "removed the week of Saturday March  1, 1997 (1 2 3 4 5 6)\n",
         "",
         true},
        {"the add redone",
         {"redo"},
         0,
         "brought back the week of Saturday March  1, 1997 (1 2 3 4 5 6)\n",
         "",
         true},
        {"the import redone",
         {"redo"},
         0,
         "put back change 2 (import), 2 weeks:\n"
         "  brought back the week of Saturday March  8, 1997 (7 8 9 10 11 12)\n"
         "  brought back the week of Saturday March 15, 1997 (13 14 15 16 17 18)\n",
         "",
         true},
    };
    runSteps(steps);
    EXPECT_EQ(run({"export"}).out, imported);
    // A change that was redone can be undone again, still as a whole: both imported weeks go and
    // the added one stays.
    ASSERT_EQ(run({"undo"}).exitCode, 0);
    EXPECT_EQ(run({"export"}).out, builtIn + "1997-03-01,1,2,3,4,5,6\n");
}

TEST_F(HistoryCommandsTest, LogListsEveryVersionNewestFirstWithWhatItReplaced)
{
    // With nothing saved the text is empty, while the JSON is still a valid, empty array.
    EXPECT_EQ(logWithoutTimes(), "");
    EXPECT_EQ(logWithoutTimes({"--json"}), "[]\n");
    // Reading the log must not create a store.
    EXPECT_EQ(storeBytes(), "(no store)");
    // The five commands from here make versions 1 to 5, one week each, so version and change
    // numbers agree in the expected output. The undo is saved as a version of its own, number 5,
    // and does not delete number 4.
    ASSERT_EQ(run({"import", file("new.csv", header + "1997-03-01,1,2,3,4,5,6\n")}).exitCode, 0);
    ASSERT_EQ(run({"add", "1997-03-08", "0", "0", "0", "0", "0", "0"}).exitCode, 0);
    ASSERT_EQ(run({"add", "1997-03-01", "1", "2", "3", "4", "5", "7", "--replace"}).exitCode, 0);
    ASSERT_EQ(run({"add", "1997-02-22", "1", "2", "3", "4", "5", "6", "--replace"}).exitCode, 0);
    ASSERT_EQ(run({"undo"}).exitCode, 0);
    const QByteArray store = storeBytes();
    // The link between an undo and its change is shown from both sides: change 5 takes back 4, and
    // 4 is marked as taken back. Version 1 stays listed although version 3 replaced its numbers.
    EXPECT_EQ(
        logWithoutTimes(),
        "1997-02-22  built-in again     replaced 1 2 3 4 5 6                 <time>  undo  change "
        "5, takes back 4\n"
        "1997-02-22  1 2 3 4 5 6        replaced built-in 10 16 27 30 37 47  <time>  add "
        "command  change 4, taken back\n"
        "1997-03-01  1 2 3 4 5 7        replaced 1 2 3 4 5 6                 <time>  add "
        "command  change 3\n"
        "1997-03-08  no draw            new week                             <time>  add "
        "command  change 2\n"
        "1997-03-01  1 2 3 4 5 6        new week                             <time>  import  "
        "change 1\n");
    // Null and zeros mean different things here. "numbers" is null where the built-in draw applies
    // again, six zeros are a week without a draw, and "replacedNumbers" is null for a new week,
    // which replaced nothing.
    EXPECT_EQ(
        logWithoutTimes({"--json"}),
        "[\n"
        "  {\"version\":5,\"week\":\"1997-02-22\",\"numbers\":null,\"shows\":\"built-in "
        "again\",\"replaced\":\"saved\",\"replacedNumbers\":[1,2,3,4,5,6],\"savedAt\":\"<"
        "time>\",\"source\":\"undo\",\"change\":5,\"takenBack\":false,\"takesUp\":4},\n"
        "  {\"version\":4,\"week\":\"1997-02-22\",\"numbers\":[1,2,3,4,5,6],\"shows\":\"1 2 "
        "3 4 5 6\",\"replaced\":\"built-in\",\"replacedNumbers\":[10,16,27,30,37,47],"
        "\"savedAt\":\"<time>\",\"source\":\"add command\",\"change\":4,\"takenBack\":true,"
        "\"takesUp\":null},\n"
        "  {\"version\":3,\"week\":\"1997-03-01\",\"numbers\":[1,2,3,4,5,7],\"shows\":\"1 2 "
        "3 4 5 7\",\"replaced\":\"saved\",\"replacedNumbers\":[1,2,3,4,5,6],\"savedAt\":\"<"
        "time>\",\"source\":\"add command\",\"change\":3,\"takenBack\":false,\"takesUp\":null},\n"
        "  {\"version\":2,\"week\":\"1997-03-08\",\"numbers\":[0,0,0,0,0,0],\"shows\":\"no "
        "draw\",\"replaced\":\"new week\",\"replacedNumbers\":null,\"savedAt\":\"<time>\","
        "\"source\":\"add command\",\"change\":2,\"takenBack\":false,\"takesUp\":null},\n"
        "  {\"version\":1,\"week\":\"1997-03-01\",\"numbers\":[1,2,3,4,5,6],\"shows\":\"1 2 "
        "3 4 5 6\",\"replaced\":\"new week\",\"replacedNumbers\":null,\"savedAt\":\"<time>\","
        "\"source\":\"import\",\"change\":1,\"takenBack\":false,\"takesUp\":null}\n"
        "]\n");
    EXPECT_THAT(logWithoutTimes({"--since", "1970-01-01"}), StartsWith("1997-02-22  built-in"));
    EXPECT_EQ(logWithoutTimes({"--since", "9999-12-31"}), "");
    EXPECT_EQ(logWithoutTimes({"--since", "9999-12-31", "--json"}), "[]\n");
    const Finished bad = run({"log", "--since", "1997-02-30"});
    // A bad date given to an option is a mistake in the command line and ends with 2, while add
    // ends with 1 for a bad date among its arguments.
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_THAT(bad.err, StartsWith("lotto648 log: \"1997-02-30\" is not a date YYYY-MM-DD\n"));
    EXPECT_EQ(storeBytes(), store); // the log reads only
}

// The times of saves far from today, as an old or a crafted store may hold them, are shown in
// the one form, to the second, without a local time zone.
TEST_F(HistoryCommandsTest, LogShowsTheTimeOfEverySaveInTheOneForm)
{
    // SetUp makes only the runtime folder, so the store's folder has to be made before the store
    // is opened here.
    QDir().mkpath(QFileInfo(storePath()).absolutePath());
    {
        // The inner block ends the life of the opened store before the program reads the same
        // file.
        DrawStore::Opened opened = DrawStore::openForWriting(storePath().toStdString());
        ASSERT_TRUE(opened.store) << opened.error;
        const Draw draw{{1, 2, 3, 4, 5, 6}};
        // The limits of the type and the seconds on either side of a change in the year's form:
        // -62135596801 is the last second of year 0000, -1 and 0 lie around the start of 1970, and
        // 253402300799 and the next one around the step from 9999 to 10000.
        const std::int64_t times[] = {std::numeric_limits<std::int64_t>::min(),
                                      -62135596801,
                                      -1,
                                      0,
                                      253402300799,
                                      253402300800,
                                      std::numeric_limits<std::int64_t>::max()};
        // Week 356 counts from 0 at 1990-05-05: 356 * 7 = 2492 days later is 1997-03-01. Saving
        // the same draw again through the store still makes a new version, unlike the add command,
        // so seven saves give seven changes.
        for (std::int64_t savedAt : times)
            ASSERT_EQ(opened.store->saveWeek({356, draw}, VersionSource::import, savedAt),
                      std::nullopt);
    }
    const Finished log = run({"log"});
    EXPECT_EQ(log.exitCode, 0) << log.err;
    const std::string line = "1997-03-01  1 2 3 4 5 6        replaced ";
    // The newest version comes first, so the times run backwards through the array. Years beyond
    // four digits are written in full and negative ones with a minus sign.
    EXPECT_EQ(log.out,
              line +
                  "1 2 3 4 5 6                 292277026596-12-04T15:30:07Z  import  change 7\n" +
                  line + "1 2 3 4 5 6                 10000-01-01T00:00:00Z  import  change 6\n" +
                  line + "1 2 3 4 5 6                 9999-12-31T23:59:59Z  import  change 5\n" +
                  line + "1 2 3 4 5 6                 1970-01-01T00:00:00Z  import  change 4\n" +
                  line + "1 2 3 4 5 6                 1969-12-31T23:59:59Z  import  change 3\n" +
                  line + "1 2 3 4 5 6                 0000-12-31T23:59:59Z  import  change 2\n" +
                  "1997-03-01  1 2 3 4 5 6        new week                    "
                  "         -292277022657-01-27T08:29:52Z  import  change 1\n");
    // The oldest version ends the array, so the match can include the closing bracket. It shows
    // that the JSON writes the smallest time in the same form as the text.
    EXPECT_THAT(run({"log", "--json"}).out,
                HasSubstr("\"savedAt\":\"-292277022657-01-27T08:29:52Z\",\"source\":\"import\","
                          "\"change\":1,\"takenBack\":false,\"takesUp\":null}\n]\n"));
}

// A store whose latest version holds the largest number there is (a crafted one, or one that
// has lived very long): a save is refused before anything is said to be saved, and the
// history stays as it was.
TEST_F(HistoryCommandsTest, ASaveIsRefusedWhenTheStoreHasUsedUpItsNumbers)
{
    QDir().mkpath(QFileInfo(storePath()).absolutePath());
    {
        DrawStore::Opened opened = DrawStore::openForWriting(storePath().toStdString());
        ASSERT_TRUE(opened.store) << opened.error;
        // Exactly one version is saved, because the UPDATE below has no WHERE and would give the
        // same id to all the rows.
        ASSERT_EQ(opened.store->saveWeek({356, Draw{{1, 2, 3, 4, 5, 6}}}), std::nullopt);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().toUtf8().constData(), &db), SQLITE_OK);
    // 9223372036854775807 is the largest signed 64-bit integer, the largest an SQLite integer can
    // hold, so no higher id can follow it.
    ASSERT_EQ(
        sqlite3_exec(db, "UPDATE versions SET id = 9223372036854775807", nullptr, nullptr, nullptr),
        SQLITE_OK);
    // The connection is closed before the program opens the same file.
    sqlite3_close(db);
    const std::string exported = run({"export"}).out;
    // The changed store must still be readable, otherwise the refusals below could come from a
    // failed read and not from the used-up numbers.
    ASSERT_THAT(exported, testing::EndsWith("1997-03-01,1,2,3,4,5,6\n"));
    // The three ways to a new version: a correction, a new week from a file, and an undo, which is
    // saved as a version too.
    for (const QStringList& arguments :
         {QStringList{"add", "1997-03-01", "40", "41", "42", "43", "44", "45", "--replace"},
          QStringList{"import", file("later.csv", header + "1997-03-08,1,2,3,4,5,6\n")},
          QStringList{"undo"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Finished refused = run(arguments);
        EXPECT_EQ(refused.exitCode, 1);
        // A success line printed before the save failed would show up here.
        EXPECT_EQ(refused.out, "");
        EXPECT_THAT(refused.err, HasSubstr("used up the numbers of its versions"));
        EXPECT_EQ(run({"export"}).out, exported);
    }
    // Reading still works with the largest id: the one version is listed as before.
    EXPECT_THAT(logWithoutTimes(), HasSubstr("new week"));
}

TEST_F(HistoryCommandsTest, AStoreThatCannotBeReadIsListedNorChanged)
{
    // The helper `file` opens its file without making folders, so the folder must exist first.
    QDir().mkpath(QFileInfo(storePath()).absolutePath());
    // The relative name has to lead to the same file as storePath(), or the program would find no
    // store and the test would check something else.
    file("data/lotto648/draws.sqlite", "not a store at all, only text");
    const Finished log = run({"log"});
    EXPECT_EQ(log.exitCode, 1);
    EXPECT_THAT(log.err, StartsWith("lotto648 log: " + storePath().toStdString() + ": "));
    EXPECT_EQ(log.out, "");
    EXPECT_EQ(storeBytes(), "not a store at all, only text");
    // The dry runs are included because they too must read the store first, and so fail in the
    // same way as the real commands.
    for (const QStringList& arguments :
         {QStringList{"undo"}, QStringList{"undo", "--dry-run"}, QStringList{"redo"},
          QStringList{"redo", "--dry-run"},
          QStringList{"add", "1997-03-01", "1", "2", "3", "4", "5", "6"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Finished refused = run(arguments);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_THAT(refused.err, HasSubstr(storePath().toStdString()));
        EXPECT_EQ(refused.out, "");
        // The unreadable file must be left as it is; a command that began a new store in its place
        // would destroy what the user had.
        EXPECT_EQ(storeBytes(), "not a store at all, only text");
    }
}

} // namespace
} // namespace lotto
