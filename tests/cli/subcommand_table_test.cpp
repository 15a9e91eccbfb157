// The table of subcommands: every row is in the program's help, answers "help NAME" and
// "NAME --help" with its own help, and is what the dispatch runs.

#include "cli/command_line.h"
#include "cli/command_process.h"
#include "cli/subcommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

namespace lotto {
namespace {

using ::testing::HasSubstr;

class SubcommandTableTest : public CommandProcessTest
{
};

TEST_F(SubcommandTableTest, EveryRowHasItsHelpLineItsHelpAndItsDispatch)
{
    const std::string programHelp = run({"--help"}).out;
    std::set<std::string> names;
    for (const cli::Subcommand* command : cli::subcommandTable()) {
        SCOPED_TRACE(command->name);
        EXPECT_TRUE(names.insert(command->name).second) << "a name used twice";
        const QString synopsis = QString(command->synopsis).leftJustified(17);
        EXPECT_THAT(programHelp,
                    HasSubstr("\n  " + synopsis.toStdString() + " " + command->summary + "\n"));
        const std::string help = command->help().toStdString();
        const Finished helpCommand = run({"help", command->name});
        EXPECT_EQ(helpCommand.exitCode, 0);
        EXPECT_EQ(helpCommand.out, help);
        EXPECT_EQ(run({command->name, "--help"}).out, help);
        EXPECT_EQ(run({command->name, "-h"}).out, help);
        // The dispatch reaches the row: its parser knows no such option.
        const Finished wrong = run({command->name, "--no-such-option"});
        EXPECT_EQ(wrong.exitCode, 2);
        EXPECT_THAT(wrong.err, HasSubstr(std::string("lotto648 ") + command->name +
                                         ": Unknown option 'no-such-option'"));
        EXPECT_THAT(wrong.err, HasSubstr(std::string("Try 'lotto648 help ") + command->name));
    }
    EXPECT_EQ(names, (std::set<std::string>{"export", "import", "add", "log", "undo", "redo",
                                            "render", "check", "fairness", "help"}));
    // The help of help is the program's.
    EXPECT_EQ(run({"help", "help"}).out, programHelp);
}

} // namespace
} // namespace lotto
