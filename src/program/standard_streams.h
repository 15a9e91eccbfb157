#pragma once

namespace lotto {

// Opens /dev/null on each of standard input, output and error that is closed, so that no file
// the program opens later (its signal pipe, the store, the window system's connection) takes
// their numbers and receives what is written to them. The first thing main does.
void openClosedStandardStreams();

} // namespace lotto
