// One writer at a time: the kernel lock beside the store decides, and vanishes with its holder.
#include "data/store_lock.h"
#include "store_test_support.h"

#include <csignal>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lotto {
namespace {

using Holder = StoreLock::Holder;
using Outcome = StoreLock::Outcome;

class StoreLockTest : public store_test::StoreFolderTest
{
protected:
    StoreLock take(Holder holder) const { return StoreLock(folder.string(), holder); }
    bool lockFileExists() const
    {
        return std::filesystem::exists(StoreLock::lockPath(folder.string()));
    }
};

// What a copy leaves that died at any moment, and a lock file that was never written: none of
// them blocks the next start or command.
TEST_F(StoreLockTest, NoLockOfADeadHolderEverBlocks)
{
    for (const Holder dead : {Holder::command, Holder::program}) {
        SCOPED_TRACE(dead == Holder::program ? "the program was killed" : "a command was killed");
        std::filesystem::remove_all(folder / "lotto648.lock");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const StoreLock dying = take(dead);
            ::raise(dying.held() ? SIGKILL : SIGTERM);
            ::_exit(2);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        ASSERT_TRUE(lockFileExists());

        EXPECT_TRUE(take(Holder::command).held());
        EXPECT_TRUE(take(Holder::program).held());
    }
    std::filesystem::remove_all(folder / "lotto648.lock");
    std::ofstream(StoreLock::lockPath(folder.string())).close();
    EXPECT_TRUE(take(Holder::program).held());
}

// A later holder learns who holds the store: a running program or a command that is saving.
// The program waits a little for a command that saves; a refused program holds nothing.
TEST_F(StoreLockTest, ALaterHolderTellsTheProgramFromACommand)
{
    struct Case
    {
        const char* name;
        Holder first;
        Holder later;
        Outcome expected;
    };
    const Case cases[] = {
        {"a command while the program runs", Holder::program, Holder::command,
         Outcome::programRunning},
        {"the program twice", Holder::program, Holder::program, Outcome::programRunning},
        {"the program while a command saves", Holder::command, Holder::program, Outcome::storeBusy},
        {"two commands", Holder::command, Holder::command, Outcome::storeBusy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StoreLock first = take(c.first);
        ASSERT_TRUE(first.held()) << first.problem();
        EXPECT_EQ(take(c.later).outcome(), c.expected);
    }
    // A program that was refused holds nothing: the next start is not taken for a program.
    const StoreLock command = take(Holder::command);
    ASSERT_TRUE(command.held());
    EXPECT_EQ(take(Holder::program).outcome(), Outcome::storeBusy);
    EXPECT_EQ(take(Holder::program).outcome(), Outcome::storeBusy);
}

// A command that finds another command saving waits for it, and then says which command it
// was when the wait ran out; the name goes with the lock.
TEST_F(StoreLockTest, ACommandWaitsForAnotherCommandAndLearnsItsName)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        StoreLock saving = take(Holder::command);
        saving.name("import");
        [[maybe_unused]] const ssize_t said = ::write(ready[1], "x", 1);
        ::usleep(300 * 1000);
        ::_exit(saving.held() ? 0 : 1);
    }
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_TRUE(take(Holder::command).held()) << "the later command did not wait";
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(status, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    StoreLock named = take(Holder::command);
    named.name("add");
    const StoreLock later = take(Holder::program);
    EXPECT_EQ(later.outcome(), Outcome::storeBusy);
    EXPECT_EQ(later.busyCommand(), "add");
    named = StoreLock(folder.string(), Holder::program);
    EXPECT_EQ(std::filesystem::file_size(StoreLock::lockPath(folder.string())), 0u);
}

// A lock file that is not a plain file of the user's guards nothing: refused at once.
TEST_F(StoreLockTest, ALockThatIsNotARegularFileIsRefused)
{
    ASSERT_EQ(::mkfifo(StoreLock::lockPath(folder.string()).c_str(), 0600), 0);
    for (const Holder holder : {Holder::command, Holder::program}) {
        const StoreLock refused = take(holder);
        EXPECT_EQ(refused.outcome(), Outcome::failed);
        EXPECT_THAT(refused.problem(), testing::HasSubstr("the lock is not a regular file"));
    }
}

// Root can hand the folder to another user: then it is that user's, not this one's.
TEST_F(StoreLockTest, AFolderOfAnotherUserIsNotUsed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    const StoreLock refused = take(Holder::program);
    EXPECT_EQ(refused.outcome(), Outcome::failed);
    EXPECT_THAT(refused.problem(), testing::HasSubstr("this folder belongs to another user"));
    EXPECT_FALSE(lockFileExists());
}

TEST_F(StoreLockTest, TheLockGoesWithItsHolderAndItsMoves)
{
    std::optional<StoreLock> moved;
    {
        StoreLock first = take(Holder::command);
        ASSERT_TRUE(first.held());
        moved.emplace(std::move(first));
        EXPECT_FALSE(first.held());
    }
    EXPECT_EQ(take(Holder::command).outcome(), Outcome::storeBusy) << "the move let go";
    moved.reset();
    EXPECT_TRUE(take(Holder::command).held());
}

TEST_F(StoreLockTest, AFolderEveryUserMayWriteInIsNotUsed)
{
    ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
    const StoreLock refused = take(Holder::program);
    EXPECT_EQ(refused.outcome(), Outcome::failed);
    EXPECT_THAT(refused.problem(), testing::HasSubstr("every user may write in this folder"));
    EXPECT_FALSE(lockFileExists());
}

TEST_F(StoreLockTest, AMissingFolderIsNamed)
{
    const StoreLock refused((folder / "missing").string(), Holder::command);
    EXPECT_EQ(refused.outcome(), Outcome::failed);
    EXPECT_THAT(refused.problem(), testing::StartsWith((folder / "missing").string() + ": "));
}

} // namespace
} // namespace lotto
