#include "command_output.h"

#include "data/message_text.h"
#include "data/store_lock.h"

#include <QFile>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace lotto::cli {

namespace {

QString printable(const QString& text, std::size_t longest)
{
    return QString::fromStdString(printableText(text.toStdString(), longest));
}

// Writes all of `bytes` to `fd`; the error number of a failure, or 0.
int writeAll(int fd, const QByteArray& bytes)
{
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // A call may take fewer bytes than offered: if 4 of 10 go out, the next round offers the
        // remaining 6.
        const ssize_t written = ::write(fd, next, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno and would keep the loop turning, so it is reported
        // as an I/O error.
        if (written <= 0)
            return written < 0 ? errno : EIO;
        next += written;
        left -= written;
    }
    return 0;
}

// The descriptor that a name of one of the program's own open files stands for, or nothing.
std::optional<int> ownDescriptor(const QString& path)
{
    // The order matters: the position in the list is the descriptor number, 0, 1 and 2.
    static const QStringList standard{"/dev/stdin", "/dev/stdout", "/dev/stderr"};
    if (const qsizetype index = standard.indexOf(path); index >= 0)
        return static_cast<int>(index);
    for (const QString& folder : {QStringLiteral("/dev/fd/"), QStringLiteral("/proc/self/fd/")}) {
        if (!path.startsWith(folder))
            continue;
        bool ok = false;
        const int fd = path.mid(folder.size()).toInt(&ok);
        // toInt also accepts forms such as "01" or "+1"; comparing with the number written back
        // keeps just the plain spelling "1".
        if (ok && fd >= 0 && path.mid(folder.size()) == QString::number(fd))
            return fd;
    }
    return std::nullopt;
}

// Where `file` leads once its symbolic links are followed: one of the program's own
// descriptors, or the last name on the way.
struct Destination
{
    std::optional<int> descriptor;
    QString path;
};

Destination destinationOf(const QString& file)
{
    QString path = file;
    // The limit ends a circle of links; the name reached by then is returned like any other.
    for (int hop = 0; hop < 40; ++hop) {
        // Tested before the link is followed, because these names are links themselves. Following
        // one would lose the descriptor, and opening its target anew would start at an offset of
        // its own.
        if (auto fd = ownDescriptor(path))
            return {fd, path};
        const QString target = QFile::symLinkTarget(path);
        if (target.isEmpty())
            break;
        path = target;
    }
    return {std::nullopt, path};
}

std::optional<QString> writeInto(const QString& file, const QString& path, const QByteArray& bytes)
{
    // Without O_CREAT the target has to exist already, and O_NOCTTY keeps a terminal from becoming
    // the controlling one.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return file + ": " + errorText(errno);
    int error = writeAll(fd, bytes);
    // A failed close can be the first news of a lost write, but it must not hide an earlier error
    // from writeAll.
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error != 0)
        return file + ": " + errorText(error);
    return std::nullopt;
}

// A new file beside `path`, named after it, made only for this write (the error number of a
// failure, or 0). A new file gets the mode the umask leaves; an existing one keeps its mode.
int openBeside(const QByteArray& path, const struct stat* existing, int& fd, QByteArray& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + ".new-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(attempt);
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0)
            break;
        if (errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    if (existing && ::fchmod(fd, existing->st_mode & 07777) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(name.constData());
        return error;
    }
    return 0;
}

// Replaces the regular file `path` (or makes it) whole or not at all: every byte goes to a new
// file beside it, unbuffered, so that a full disk is seen at the write that meets it; only a
// file that was written, flushed to the disk and closed without a fault takes the old one's
// place. Otherwise the new file is removed and the old one stays as it was.
std::optional<QString> replaceWhole(const QString& file, const QString& path,
                                    const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat info
    {
    };
    const bool exists = ::stat(target.constData(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        return file + ": " + errorText(EISDIR);
    int fd = -1;
    QByteArray temporary;
    if (const int error = openBeside(target, exists ? &info : nullptr, fd, temporary))
        return file + ": " + errorText(error);
    int error = writeAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return file + ": " + errorText(error);
    }
    return std::nullopt;
}

} // namespace

void complain(const QString& text)
{
    // The line end is added after the escaping, which would otherwise treat it as a control
    // character.
    const QByteArray bytes =
        printable(text, std::numeric_limits<std::size_t>::max()).toLocal8Bit() + '\n';
    writeAll(STDERR_FILENO, bytes);
}

QString quoted(const QString& text)
{
    return '"' + printable(text, 40) + '"';
}

QString errorText(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return QStringLiteral("the disk is full");
    return QString::fromLocal8Bit(std::strerror(error));
}

namespace {

// Whether the output would land on the saved draws, their journal or their lock: written over,
// the store would be lost to the running program, and the lock would no longer guard it.
bool landsOnStore(const QString& file, const Destination& destination)
{
    if (destination.descriptor) {
        struct stat info
        {
        };
        return ::fstat(*destination.descriptor, &info) == 0 && S_ISREG(info.st_mode) &&
               StoreLock::isStoreFile(info.st_dev, info.st_ino);
    }
    return StoreLock::isStoreFile(QFile::encodeName(file).toStdString());
}

} // namespace

std::optional<QString> writeOut(const QString& file, const QByteArray& bytes)
{
    if (file == "-") {
        if (const int error = writeAll(STDOUT_FILENO, bytes))
            return "standard output: " + errorText(error);
        return std::nullopt;
    }
    const Destination destination = destinationOf(file);
    if (landsOnStore(file, destination))
        return file + ": this is one of the files of the saved draws (the store, its journal or "
                      "its lock); nothing was written, choose another file";
    if (destination.descriptor) {
        if (const int error = writeAll(*destination.descriptor, bytes))
            return file + ": " + errorText(error);
        return std::nullopt;
    }
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(destination.path).constData(), &info) == 0 &&
        !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        return writeInto(file, destination.path, bytes);
    return replaceWhole(file, destination.path, bytes);
}

} // namespace lotto::cli
