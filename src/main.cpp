#include "cli/command_line.h"
#include "program/program.h"
#include "program/standard_streams.h"

// Without arguments the program opens its windows; with them it runs a subcommand.
int main(int argc, char** argv)
{
    lotto::openClosedStandardStreams();
    if (argc > 1)
        return lotto::cli::runCommandLine(argc, argv);
    return lotto::runProgram(argc, argv);
}
