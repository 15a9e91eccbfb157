/*
 * Hands the arguments to runProgram and returns its exit code.
 */
#include "program.h"

int main(int argc, char** argv) { return lotto::runProgram(argc, argv); }
