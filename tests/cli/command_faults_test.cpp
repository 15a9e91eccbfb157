// The commands under faults, as processes on real files: special files as export targets,
// output that cannot be written, a store held by another command, hostile bytes in messages, a
// store that cannot be read, a full disk, a reader that went away and dates past the calendar.

#include "cli/command_process.h"
#include "data/draw_calendar.h"
#include "data/draw_csv.h"
#include "data/draw_history.h"

#include <QFileInfo>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lotto {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Runs the real program on special files, full devices, locked folders and damaged stores, and
// compares exit code, output and files with exact expectations. Most tests prepare files under the
// private home folder, call run() and inspect the finished result. The two FIFO tests drive
// QProcess themselves, because both ends of a FIFO have to be open at once. Saved draws last from
// one run to the next within a test, so the order of the runs is part of what is tested.
class CommandFaultsTest : public CommandProcessTest
{
protected:
    // The lambda copies path and mode, so it stays valid after this call returns. With standard
    // output sent to a file, run() has no output to collect; the tests read the file or standard
    // error.
    static std::function<void(QProcess&)> outputTo(const QString& path,
                                                   QIODevice::OpenMode mode = QIODevice::Truncate)
    {
        return [=](QProcess& process) { process.setStandardOutputFile(path, mode); };
    }

    // The marker keeps a file that cannot be opened apart from an empty one in a failed
    // comparison.
    QByteArray bytesOf(const QString& path) const
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(no file)");
    }
};

// Identity and kind of a directory entry. A file replaced by a rename gets another inode and
// compares unequal, while writing into the same file changes none of these fields.
struct Node
{
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    dev_t special = 0;
    bool operator==(const Node&) const = default;
};

// lstat() does not follow links, so for a link this describes the link itself, and a link replaced
// by a regular file is noticed. A path that cannot be examined gives a Node of zeros.
Node nodeOf(const QString& path)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_dev, info.st_ino, info.st_mode, info.st_rdev};
}

TEST_F(CommandFaultsTest, ExportWritesIntoFilesThatAreNotRegularAndNeverReplacesThem)
{
    const QByteArray csv(builtInDrawCsv().data(), static_cast<qsizetype>(builtInDrawCsv().size()));
    const QString redirected = home.filePath("redirected.csv");
    const QString link = home.filePath("to-stdout");
    ASSERT_TRUE(QFile::link("/dev/stdout", link));
    // /dev/null swallows the export and /dev/full fails it with exit code 1, both leaving the
    // redirected file alone. The other targets all lead to standard output, so the CSV has to land
    // behind the text already there.
    const struct
    {
        const char* name;
        QString target;
        int exitCode;
        std::string message;
        QByteArray redirectedHolds; // after "before\n", when standard output is redirected
    } cases[] = {
        {"a device that takes everything", "/dev/null", 0, "", "before\n"},
        {"a device that is always full", "/dev/full", 1,
         "lotto648 export: /dev/full: the disk is full\n", "before\n"},
        {"standard output by name", "/dev/stdout", 0, "", "before\n" + csv},
        {"standard output by descriptor", "/dev/fd/1", 0, "", "before\n" + csv},
        {"standard output of the process", "/proc/self/fd/1", 0, "", "before\n" + csv},
        {"a link to standard output", link, 0, "", "before\n" + csv},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the same seven bytes. The nodes are taken after this write,
        // so that the comparison covers the export alone.
        file("redirected.csv", "before\n");
        const Node target = nodeOf(c.target), output = nodeOf(redirected);
        // Appending: the shell's redirection keeps its file, its offset and its mode.
        const Finished result =
            run({"export", c.target}, {}, outputTo(redirected, QIODevice::Append));
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.err, c.message);
        // An export that wrote a temporary file and renamed it over the target would put a new
        // inode here, and a regular file in place of the link or device.
        EXPECT_EQ(nodeOf(c.target), target);
        EXPECT_EQ(nodeOf(redirected), output);
        // Reopening standard output by name with truncation would lose the "before" line; this
        // shows that it survives and that the CSV follows it.
        EXPECT_EQ(bytesOf(redirected), c.redirectedHolds);
    }
}

// The store, its journal and its lock are never written over, by whatever name: written over,
// the running program's saves would be lost, and the lock would no longer guard the store.
TEST_F(CommandFaultsTest, NoOutputLandsOnTheFilesOfTheSavedDraws)
{
    ASSERT_EQ(run({"import", file("new.csv", builtInWith("1997-03-01,1,2,3,4,5,6\n"))}).exitCode,
              0);
    const QString folder = QFileInfo(storePath()).absolutePath();
    file("data/lotto648/draws.sqlite-wal", "");
    ASSERT_TRUE(QFile::link(storePath(), home.filePath("store-link")));
    ASSERT_EQ(::link(QFile::encodeName(storePath()).constData(),
                     QFile::encodeName(home.filePath("store-hard-link")).constData()),
              0);
    QDir(home.path()).mkpath("data/lotto648/sub");
    const QByteArray store = storeBytes();
    const struct
    {
        const char* name;
        QString target;
        QStringList command;
    } cases[] = {
        {"the store", storePath(), {"export"}},
        {"the store through ..", folder + "/sub/../draws.sqlite", {"export"}},
        {"a link to the store", home.filePath("store-link"), {"export"}},
        {"a hard link to the store", home.filePath("store-hard-link"), {"export"}},
        {"the journal", storePath() + "-wal", {"export"}},
        {"the journal that is not there yet", storePath() + "-shm", {"export"}},
        {"the lock", folder + "/lotto648.lock", {"export"}},
        {"a picture onto the store", storePath(), {"render", "main", "-o"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Finished result = run(c.command + QStringList{c.target});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err,
                  "lotto648 " + c.command.front().toStdString() + ": " + c.target.toStdString() +
                      ": this is one of the files of the saved draws (the store, its "
                      "journal or its lock); nothing was written, choose another file\n");
        EXPECT_EQ(storeBytes(), store);
    }
    EXPECT_FALSE(QFileInfo::exists(storePath() + "-shm"));
    EXPECT_EQ(bytesOf(folder + "/lotto648.lock"), "");
    EXPECT_EQ(run({"export"}).out, builtInWith("1997-03-01,1,2,3,4,5,6\n"));
}

TEST_F(CommandFaultsTest, ExportIntoAFifoReachesItsReader)
{
    const QString fifo = home.filePath("history.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Node before = nodeOf(fifo);
    // run() hands back a finished process, but an export into a FIFO cannot finish before somebody
    // reads. The process is therefore started here and left running.
    QProcess exporter;
    exporter.start(LOTTO_PROGRAM_PATH, {"export", fifo});
    QFile reader(fifo);
    // Opening a FIFO for reading waits until a writer opens it, so no other synchronisation with
    // the exporter is needed. readAll() then reads until the exporter closes its end.
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    const QByteArray read = reader.readAll();
    // End of file only says that the FIFO was closed; the exit code is valid once the process has
    // ended.
    ASSERT_TRUE(exporter.waitForFinished(30000));
    EXPECT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
    EXPECT_EQ(read.toStdString(), builtInDrawCsv());
    EXPECT_EQ(nodeOf(fifo), before);
    // Two failed lookups would also compare equal, so the kind is checked by itself.
    EXPECT_TRUE(S_ISFIFO(nodeOf(fifo).mode));
}

TEST_F(CommandFaultsTest, OutputThatCannotBeWrittenIsAFailureUnlessTheWorkIsKept)
{
    const QString input = file("new.csv", builtInWith("1997-03-01,1,2,3,4,5,6\n"));
    // The rows run in order against one store: the dry run comes before anything is saved, the
    // first real import saves the week, and the second finds it known. Only the last two exit with
    // 0, since their result does not depend on the report.
    const struct
    {
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"--help"}, 1, "lotto648: standard output: the disk is full\n"},
        {{"--version"}, 1, "lotto648: standard output: the disk is full\n"},
        {{"help", "render"}, 1, "lotto648 help: standard output: the disk is full\n"},
        {{"render", "--help"}, 1, "lotto648: standard output: the disk is full\n"},
        {{"export"}, 1, "lotto648 export: standard output: the disk is full\n"},
        {{"check", "1", "2", "3", "4", "5", "6"},
         1,
         "lotto648 check: standard output: the disk is full\n"},
        {{"import", input, "--dry-run"}, 1, "lotto648 import: standard output: the disk is full\n"},
        // The draws are saved: the exit code says so, and the message says what is missing.
        {{"import", input},
         0,
         "lotto648 import: standard output: the disk is full; the import was done all the same, "
         "only its report is missing\n"},
        // Once saved, they are known: nothing to save, and nothing lost.
        {{"import", input},
         0,
         "lotto648 import: standard output: the disk is full; the import was done all the same, "
         "only its report is missing\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // /dev/full can be opened, but every write to it fails for lack of space. Standard error
        // is not redirected, so the message still arrives.
        const Finished result = run(c.arguments, {}, outputTo("/dev/full"));
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.err, c.message);
    }
    // With a working output again, the export proves that the week was really saved although its
    // report was lost.
    EXPECT_EQ(run({"export"}).out, builtInWith("1997-03-01,1,2,3,4,5,6\n"));
}

TEST_F(CommandFaultsTest, AnImportBesideAnotherCommandIsToldSo)
{
    const QString input = file("new.csv", builtInWith("1997-03-01,1,2,3,4,5,6\n"));
    const QString folder = QFileInfo(storePath()).absolutePath();
    QDir(home.path()).mkpath(folder);
    {
        // What an import holds while it runs: the store's byte of the lock beside the store.
        const int held = ::open(QFile::encodeName(folder + "/lotto648.lock").constData(),
                                O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(held, 0);
        struct flock lock
        {
        };
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0;
        lock.l_len = 1;
        ASSERT_EQ(::fcntl(held, F_OFD_SETLK, &lock), 0);
        const Finished refused = run({"import", input});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.err, "lotto648 import: another import or command holds the store; try "
                               "again when it has ended\n");
        EXPECT_EQ(storeBytes(), "(no store)");
        EXPECT_EQ(run({"import", input, "--dry-run"}).exitCode, 0);
        ::close(held);
    }
    // The lock vanished with its holder.
    const Finished imported = run({"import", input});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, "added 1, corrected 0, unchanged 356\n");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"draws.sqlite", "lotto648.lock"}));
}

TEST_F(CommandFaultsTest, AnImportWaitingForItsFileHoldsNothing)
{
    const QString fifo = home.filePath("results.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess waiting;
    waiting.start(LOTTO_PROGRAM_PATH, {"import", fifo});
    // This waits only for the process to exist. It cannot get any rows before the FIFO is opened
    // for writing further down, so it is still unfinished while the other import runs.
    ASSERT_TRUE(waiting.waitForStarted());
    // Nobody writes to the FIFO yet: another import goes ahead all the same.
    const Finished other =
        run({"import", file("one.csv", builtInWith("1997-03-01,1,2,3,4,5,6\n"))});
    EXPECT_EQ(other.exitCode, 0) << other.err;
    QFile writer(fifo);
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    const std::string text = builtInWith("1997-03-01,1,2,3,4,5,6\n1997-03-08,1,2,3,4,5,7\n");
    writer.write(text.data(), static_cast<qint64>(text.size()));
    // Closing gives the waiting import its end of file; without it the process would go on
    // reading.
    writer.close();
    ASSERT_TRUE(waiting.waitForFinished(30000));
    EXPECT_EQ(waiting.exitCode(), 0) << waiting.readAllStandardError().toStdString();
    // 357 unchanged are the 356 built-in weeks plus the one the other import saved meanwhile. The
    // store was thus compared after the input had arrived, not when the process started.
    EXPECT_EQ(waiting.readAllStandardOutput(), "added 1, corrected 0, unchanged 357\n");
}

// A refused import makes nothing; one with nothing new leaves no store, only the lock it took,
// which lives beside the store.
TEST_F(CommandFaultsTest, ARefusedImportLeavesTheFolderAsItFoundIt)
{
    const QString refused = file("refused.csv", builtInWith("1997-03-01,1,2,3,4,5,5\n"));
    const QString known = file("known.csv", std::string(builtInDrawCsv()));
    const QString folder = home.filePath("data") + "/lotto648";
    EXPECT_EQ(run({"import", refused}).exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(run({"import", known}).exitCode, 0);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"lotto648.lock"});
    EXPECT_EQ(run({"import", refused}).exitCode, 1);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"lotto648.lock"});
}

TEST_F(CommandFaultsTest, MessagesShowHostileBytesEscapedAndLongFieldsCut)
{
    const struct
    {
        const char* name;
        QStringList arguments;
        std::string input; // the file "bad.csv", when there is one
        std::string message;
    } cases[] = {
        {"terminal escapes in a field",
         {"import", "-"},
         builtInWith("1997-03-01,1,2,\x1b]0;owned\x07,4,5,6\n"),
         "<stdin>:358: \"\\x1b]0;owned\\x07\" is not a number from 0 to 48\n"},
        {"a field of 200 KB",
         {"import", "-"},
         builtInWith("1997-03-01,1,2," + std::string(200000, '9') + ",4,5,6\n"),
         "<stdin>:358: \"" + std::string(40, '9') + "\u2026\" is not a number from 0 to 48\n"},
        {"a file name with escapes",
         {"import", "no-such\x1b[2J.csv"},
         "",
         "lotto648 import: no-such\\x1b[2J.csv: No such file or directory\n"},
        {"a view name with escapes",
         {"render", "\x1b[31mred", "-o", "x.png"},
         "",
         "lotto648 render: no view \"\\x1b[31mred\"\nTry 'lotto648 help render'.\n"},
        {"a long word for a number of a ticket",
         {"check", "1", "2", "3", "4", "5", QString(100, '7') + "x"},
         "",
         "lotto648 check: \"" + std::string(40, '7') +
             "\u2026\" is not a number\nTry 'lotto648 help check'.\n"},
        {"a number of a ticket with 100 000 digits",
         {"check", "1", "2", "3", "4", "5", QString(100000, '7')},
         "",
         "lotto648 check: \"" + std::string(40, '7') +
             "\u2026\" is not from 1 to 48\nTry 'lotto648 help check'.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Finished result = run(c.arguments, QByteArray::fromStdString(c.input));
        EXPECT_NE(result.exitCode, 0);
        EXPECT_EQ(result.err, c.message);
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(CommandFaultsTest, AStoreThatCannotBeReadIsNamedInOneSentence)
{
    QDir(home.path()).mkpath("data/lotto648");
    file("data/lotto648/draws.sqlite", "not a store at all");
    // The shared part of the message; each command adds its own ending. Import and export stop
    // there, while check says that it goes on with the built-in history.
    const std::string cannot = "lotto648: The saved draws in " + storePath().toStdString() +
                               " cannot be used: it is not a store of saved draws (not an SQLite "
                               "file)";
    const QString input = file("new.csv", builtInWith("1997-03-01,1,2,3,4,5,6\n"));
    EXPECT_EQ(run({"import", input}).err, cannot + "; the import leaves the file as it is\n");
    EXPECT_EQ(run({"export"}).err, cannot + "\n");
    EXPECT_EQ(run({"check", "1", "2", "3", "4", "5", "6"}).err,
              cannot + " (checking against the built-in history)\n");
}

// A store on a disk filled to the last byte, in a private mount namespace so that the tmpfs
// vanishes with the test. Needs the right to mount, which CI's root has.
TEST_F(CommandFaultsTest, AFullDiskIsCalledSo)
{
    if (::geteuid() != 0 || QProcess::execute("unshare", {"-m", "true"}) != 0)
        GTEST_SKIP() << "no private mount namespace can be made here";
    const QString first = file("first.csv", builtInWith("1997-03-01,1,2,3,4,5,6\n"));
    const QString second = file("second.csv", builtInWith("1997-03-01,1,2,3,4,5,6\n"
                                                          "1997-03-08,1,2,3,4,5,7\n"));
    const char* script = R"(
        mount -t tmpfs -o size=512k tmpfs "$XDG_DATA_HOME" || exit 77
        fill() { cat /dev/zero >"$XDG_DATA_HOME/filler" 2>/dev/null; }
        fill; "$1" import "$2"; echo "exit $?"
        rm "$XDG_DATA_HOME/filler"; "$1" import "$2" >/dev/null; echo "exit $?"
        fill; "$1" import "$3"; echo "exit $?"
        "$1" export >/dev/null; echo "exit $?"
    )";
    QDir(home.path()).mkpath("data");
    const Finished result = run({"-m", "--propagation", "private", "sh", "-c", script, "sh",
                                 LOTTO_PROGRAM_PATH, first, second},
                                {}, [](QProcess& process) { process.setProgram("unshare"); });
    if (result.exitCode == 77)
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    // The refused import leaves the store as it was, so the export that follows works.
    EXPECT_EQ(result.out, "exit 1\nexit 0\nexit 1\nexit 0\n");
    EXPECT_THAT(result.err, Not(HasSubstr("I/O error")));
    const std::string store = storePath().toStdString();
    EXPECT_EQ(result.err, "lotto648 import: " + store +
                              ": it could not be created: the disk is full\n" +
                              "lotto648 import: " + store + ": the disk is full\n");
}

// An export onto a file that is there already, on a disk with little or no room left: the
// failed write leaves the old file whole and nothing beside it, says so and fails. A small
// output fits in one buffer, where a failed flush was once missed; a large one does not.
TEST_F(CommandFaultsTest, AFullDiskLeavesTheFileAnExportWouldReplaceWhole)
{
    if (::geteuid() != 0 || QProcess::execute("unshare", {"-m", "true"}) != 0)
        GTEST_SKIP() << "no private mount namespace can be made here";
    const char* script = R"(
        disk=$1 good=$2 kept=$3 room=$4; shift 4
        mount -t tmpfs -o size=512k tmpfs "$disk" || exit 77
        cp "$good" "$disk/${good##*/}"
        cat /dev/zero >"$disk/filler" 2>/dev/null
        [ "$room" -eq 0 ] || truncate -s "-${room}K" "$disk/filler"
        "$@"; echo "exit $?"
        ls -A "$disk" | LC_ALL=C sort
        cp "$disk/${good##*/}" "$kept"
    )";
    const QString disk = home.filePath("disk");
    QDir(home.path()).mkpath("disk");
    const QByteArray oldPicture(40000, 'p');
    const struct
    {
        const char* name;
        QString file;      // in the disk's folder
        QByteArray before; // what it holds
        QStringList arguments;
        int roomKb; // left free on the disk
    } cases[] = {
        {"an export on a full disk", "history.csv", "1990-05-05,1,2,3,4,5,6\n", {"export"}, 0},
        {"an export with a little room", "history.csv", "an older history\n", {"export"}, 4},
        {"a picture on a full disk", "chart.png", oldPicture, {"render", "main", "-o"}, 0},
        {"a picture with some room", "chart.png", oldPicture, {"render", "main", "-o"}, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString good = file(c.file, c.before.toStdString());
        const QString kept = home.filePath("kept");
        const QString target = disk + '/' + c.file;
        QStringList words{"-m",
                          "--propagation",
                          "private",
                          "sh",
                          "-c",
                          script,
                          "sh",
                          disk,
                          good,
                          kept,
                          QString::number(c.roomKb),
                          LOTTO_PROGRAM_PATH};
        words << c.arguments << target;
        const Finished result =
            run(words, {}, [](QProcess& process) { process.setProgram("unshare"); });
        if (result.exitCode == 77)
            GTEST_SKIP() << "tmpfs cannot be mounted here";
        QStringList left{c.file, "filler"};
        left.sort();
        EXPECT_EQ(result.out, "exit 1\n" + left.join('\n').toStdString() + '\n');
        EXPECT_EQ(result.err, "lotto648 " + c.arguments.front().toStdString() + ": " +
                                  target.toStdString() + ": the disk is full\n");
        EXPECT_EQ(bytesOf(kept), c.before);
    }
}

// A command whose standard output is a pipe that its reader has closed: the work is saved, and
// the lost report is said as any other failed write is, instead of the process dying by SIGPIPE.
TEST_F(CommandFaultsTest, AReportToAClosedPipeIsSaidAndTheWorkKept)
{
    const QString input = file("new.csv", builtInWith("1997-03-01,1,2,3,4,5,6\n"));
    const auto toClosedPipe = [](QProcess& process) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        ::close(ends[0]);
        process.setChildProcessModifier([fd = ends[1]] {
            // As a shell leaves it: SIGPIPE at its default, which ends the process.
            ::signal(SIGPIPE, SIG_DFL);
            ::dup2(fd, STDOUT_FILENO);
        });
        // The write end lives on in the child only after the start; the parent's copy is closed
        // by then with the process object.
        QObject::connect(&process, &QProcess::started, [fd = ends[1]] { ::close(fd); });
    };
    const struct
    {
        QStringList arguments;
        const char* saved; // the export's weeks after the built-in ones
    } cases[] = {
        {{"import", input}, "1997-03-01,1,2,3,4,5,6\n"},
        {{"add", "1997-03-08", "7", "8", "9", "10", "11", "12"},
         "1997-03-01,1,2,3,4,5,6\n1997-03-08,7,8,9,10,11,12\n"},
        {{"undo"}, "1997-03-01,1,2,3,4,5,6\n"},
    };
    for (const auto& c : cases) {
        const std::string name = c.arguments.front().toStdString();
        SCOPED_TRACE(name);
        const Finished result = run(c.arguments, {}, toClosedPipe);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "lotto648 " + name + ": standard output: " + std::strerror(EPIPE) +
                                  "; the " + name +
                                  " was done all the same, only its report is missing\n");
        EXPECT_EQ(run({"export"}).out, builtInWith(c.saved));
    }
}

// With every week of the calendar stored, a date past the last one is refused in words like
// any other date the view does not offer, for every view that takes one.
TEST_F(CommandFaultsTest, RenderDatesPastTheLastWeekAreRefused)
{
    std::vector<Draw> draws = readDrawCsv(builtInDrawCsv()).draws;
    while (static_cast<int>(draws.size()) < DrawHistory::maximumDrawCount())
        draws.push_back(Draw{{1, 2, 3, 4, 5, static_cast<std::uint8_t>(6 + draws.size() % 40)}});
    const QString full = file("full.csv", writeDrawCsv(draws));
    ASSERT_EQ(run({"import", full}).exitCode, 0);
    const QString last =
        QString::fromStdString(DrawCalendar::drawIsoDate(DrawHistory::maximumDrawCount() - 1));
    const QString next =
        QString::fromStdString(DrawCalendar::drawIsoDate(DrawHistory::maximumDrawCount()));
    const std::string notStored = "the date must be the Saturday of a stored draw";
    const std::string notOffered = "the entry reaches the latest 208 draws and the next Saturday";
    const struct
    {
        QString view;
        QString date;
        int exitCode;
        std::string message;
    } cases[] = {
        {"entry", last, 0, ""},
        {"entry", next, 2, notOffered},
        {"entry", "2200-01-04", 2, notOffered},
        {"trend-graph", last, 0, ""},
        {"trend-graph", next, 2, notStored},
        {"frequency-chart", next, 2, notStored},
        {"frequency-chart", "2200-01-04", 2, notStored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.view + " " + c.date).toStdString());
        const Finished result =
            run({"render", c.view, "--date", c.date, "-o", home.filePath("view.png")});
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.err, c.message.empty() ? ""
                                                : "lotto648 render: " + c.message +
                                                      "\nTry 'lotto648 help render'.\n");
    }
}

} // namespace
} // namespace lotto
