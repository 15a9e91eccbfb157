// The program's real start-up (single-copy check, font, draw history, main window), ended right
// after the main window's client area has first been painted on the screen.

#include "app/main_window.h"
#include "program.h"
#include "quit_after_paint.h"

int main(int argc, char** argv)
{
    return lotto::runProgram(argc, argv, [](lotto::MainWindow& window) {
        new lotto::QuitAfterPaint(*window.clientArea());
    });
}
