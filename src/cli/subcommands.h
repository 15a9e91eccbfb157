#pragma once

#include "subcommand.h"

namespace lotto::cli {

// The rows of the table of subcommands, one file each.
extern const Subcommand exportCommand;
extern const Subcommand importCommand;
extern const Subcommand renderCommand;
extern const Subcommand checkCommand;
extern const Subcommand fairnessCommand;
extern const Subcommand addCommand;
extern const Subcommand logCommand;
extern const Subcommand undoCommand;
extern const Subcommand redoCommand;

} // namespace lotto::cli
