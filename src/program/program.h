#pragma once

#include <functional>

namespace lotto {

class MainWindow;

// Runs the program: ends at once with 0 when another copy runs, otherwise shows the main window
// and runs the user-interface loop until the main window is closed. `afterFirstPaint`, when
// given, runs once the main window has been painted and shown (start-up measurements).
int runProgram(int argc, char** argv, const std::function<void(MainWindow&)>& afterFirstPaint = {});

} // namespace lotto
