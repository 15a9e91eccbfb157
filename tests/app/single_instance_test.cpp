// One copy at a time: the lock decides, and a later start knocks on the running copy's socket.
#include "app/single_instance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lotto {
namespace {

// Lets the user-interface thread take the knocks until `count` reaches `wanted` or a few
// seconds have passed.
void waitForKnocks(const int& count, int wanted)
{
    QDeadlineTimer deadline(5000);
    while (count < wanted && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// What a copy killed with SIGKILL leaves behind: a socket file that nobody listens on.
void leaveStaleSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof(address.sun_path));
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));
}

TEST(SingleInstanceTest, ALaterStartIsNotFirstAndKnocksOnTheRunningCopy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SingleInstance running(dir.path());
    ASSERT_TRUE(running.isFirst());
    int knocks = 0;
    running.onAnotherStart([&knocks] { ++knocks; });

    for (int start = 1; start <= 2; ++start) {
        SingleInstance later(dir.path());
        EXPECT_FALSE(later.isFirst());
        waitForKnocks(knocks, start);
        EXPECT_EQ(knocks, start);
    }
}

TEST(SingleInstanceTest, AStaleSocketNeitherBlocksNorConfusesTheNextStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    leaveStaleSocket(SingleInstance::socketPath(dir.path()));

    SingleInstance next(dir.path());
    ASSERT_TRUE(next.isFirst());
    int knocks = 0;
    next.onAnotherStart([&knocks] { ++knocks; });
    {
        SingleInstance later(dir.path());
        EXPECT_FALSE(later.isFirst());
    }
    waitForKnocks(knocks, 1);
    EXPECT_EQ(knocks, 1) << "the socket of the new copy did not take the knock";
}

TEST(SingleInstanceTest, ACopyThatCannotKnockStillEndsAsASecondCopy)
{
    // The lock is held, but the socket is stale: a copy still starting, or one that cannot
    // listen. The later start is a second copy all the same.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SingleInstance holder(dir.path());
    ASSERT_TRUE(holder.isFirst());
    ASSERT_TRUE(QFile::remove(SingleInstance::socketPath(dir.path())));
    leaveStaleSocket(SingleInstance::socketPath(dir.path()));

    SingleInstance later(dir.path());
    EXPECT_FALSE(later.isFirst());
    EXPECT_TRUE(later.programRunning());
}

// A store folder deeper than a socket address can name still gets its knocks.
TEST(SingleInstanceTest, AFolderTooDeepForASocketAddressStillTakesTheKnock)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString deep = dir.path() + "/" + QString(120, 'd');
    ASSERT_TRUE(QDir().mkpath(deep));
    SingleInstance running(deep);
    ASSERT_TRUE(running.isFirst());
    EXPECT_TRUE(QFile::exists(SingleInstance::socketPath(deep)));
    int knocks = 0;
    running.onAnotherStart([&knocks] { ++knocks; });
    {
        SingleInstance later(deep);
        EXPECT_TRUE(later.programRunning());
    }
    waitForKnocks(knocks, 1);
    EXPECT_EQ(knocks, 1);
}

TEST(SingleInstanceTest, AQuietCopyTakesTheLockButNeitherKnocksNorListens)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int knocks = 0;
    {
        SingleInstance running(dir.path());
        running.onAnotherStart([&knocks] { ++knocks; });
        SingleInstance command(dir.path(), SingleInstance::Presence::quiet);
        EXPECT_FALSE(command.isFirst());
        // A knock would have arrived by the time a later announcing start's has.
        {
            SingleInstance later(dir.path());
        }
        waitForKnocks(knocks, 1);
        EXPECT_EQ(knocks, 1) << "the quiet copy knocked as well";
    }
    SingleInstance command(dir.path(), SingleInstance::Presence::quiet);
    EXPECT_TRUE(command.isFirst());
    EXPECT_FALSE(QFile::exists(SingleInstance::socketPath(dir.path())));
    SingleInstance later(dir.path());
    EXPECT_FALSE(later.isFirst());
}

TEST(SingleInstanceTest, TheSocketGoesWithTheCopy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString socket = SingleInstance::socketPath(dir.path());
    {
        SingleInstance running(dir.path());
        ASSERT_TRUE(running.isFirst());
        EXPECT_TRUE(QFile::exists(socket));
    }
    EXPECT_FALSE(QFile::exists(socket));
    SingleInstance next(dir.path());
    EXPECT_TRUE(next.isFirst());
}

} // namespace
} // namespace lotto
