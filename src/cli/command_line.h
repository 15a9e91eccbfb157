#pragma once

#include <span>

namespace lotto::cli {

struct Subcommand;

// Runs the subcommand named by argv[1], one of the rows of subcommandTable(), or answers --help
// and --version. Messages go to standard error; the results (an export, a listing, a check) to
// standard output unless a command names a file. Call only with at least one argument: without
// any, the program starts its windows.
int runCommandLine(int argc, char** argv);

// The table the help and the dispatch come from, help itself last.
std::span<const Subcommand* const> subcommandTable();

} // namespace lotto::cli
