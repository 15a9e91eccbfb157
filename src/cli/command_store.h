#pragma once

#include "data/draw_history.h"

#include <QString>
#include <optional>

namespace lotto::cli {

// The history as the program would start with it: the built-in draws with the saved ones over
// them, read without writing a byte, not even the journal's side files. `problem` says why the
// saved draws could not be read (without a closing full stop, so that a command can go on with
// the sentence); the history then holds the built-in draws alone.
struct KnownHistory
{
    DrawHistory history;
    QString problem;
};
KnownHistory knownHistory();

// The path of the store of saved draws.
QString savedDrawsPath();

// What the store said went wrong, in words that fit: where the store's folder lies on a full
// disk, its "disk I/O error" is the full disk.
QString storeReason(const std::string& reason);

} // namespace lotto::cli
