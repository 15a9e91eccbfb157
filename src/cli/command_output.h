#pragma once

#include <QString>
#include <optional>

namespace lotto::cli {

// A message on standard error, one line, with control characters shown escaped: messages quote
// file names, arguments and the bytes of files, and none of them may steer the terminal.
void complain(const QString& text);

// An argument or a piece of a file as a message quotes it: in double quotes, escaped, and cut
// with an ellipsis when it is long.
QString quoted(const QString& text);

// Writes `bytes` to `file`, or to standard output for "-"; returns the reason of a failure.
// A regular file (or a new one) is replaced whole or not at all, by a rename. Anything else is
// written into directly and never replaced: a FIFO, a device such as /dev/full, and the names
// of the program's own open files (/dev/stdout, /dev/fd/N, /proc/self/fd/N), which are written
// through that descriptor, so that a redirection of the shell keeps its file and its offset.
std::optional<QString> writeOut(const QString& file, const QByteArray& bytes);

// The words for a failed system call's error number; a full disk says so.
QString errorText(int error);

} // namespace lotto::cli
