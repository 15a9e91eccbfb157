#pragma once

#include <span>

namespace lotto::cli {

struct Subcommand;

// How a subcommand ends.
inline constexpr int exitSuccess = 0;
inline constexpr int exitRefused = 1; // input refused, or a write failed
inline constexpr int exitUsage = 2;   // the command line itself is wrong

// Runs the subcommand named by argv[1] (export, import, render, check, help, --help,
// --version). Messages go to standard error; the results of export and check to standard
// output. Call only with at least one argument: without any, the program starts its windows.
int runCommandLine(int argc, char** argv);

// The table the help and the dispatch come from, help itself last.
std::span<const Subcommand* const> subcommandTable();

} // namespace lotto::cli
