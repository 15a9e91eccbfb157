// The program's real start-up (single-copy check, font, draw history and saved draws, main
// window), ended right after the main window's client area has first been painted on the
// screen.
//   lotto648_first_paint [--data-home <folder>]
// With --data-home the saved draws are read from <folder>/lotto648 instead of $XDG_DATA_HOME,
// so that one run can measure the start with and without a store side by side.

#include "app/main_window.h"
#include "program/program.h"
#include "quit_after_paint.h"

#include <QtGlobal>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--data-home") == 0) {
        qputenv("XDG_DATA_HOME", argv[2]);
        argv[2] = argv[0];
        argv += 2;
        argc -= 2;
    }
    return lotto::runProgram(argc, argv, [](lotto::MainWindow& window) {
        new lotto::QuitAfterPaint(*window.clientArea());
    });
}
