#pragma once

#include <functional>

namespace lotto {

class MainWindow;

// Runs the program: ends at once with 0 when another copy runs, and with 1, saying why, when no
// display can be opened or another process holds the saved draws. Otherwise shows the main
// window and runs the user-interface loop until the main window is closed or a signal (SIGTERM,
// SIGHUP, SIGINT) asks the program to end; the saved draws are closed in order on every road out,
// also when the window system's connection is lost. `afterFirstPaint`, when
// given, runs once the main window has been painted and shown (start-up measurements).
int runProgram(int argc, char** argv, const std::function<void(MainWindow&)>& afterFirstPaint = {});

} // namespace lotto
