// The yardstick for the program's start-up: the least a Qt Widgets program does to put a
// 640 x 480 window on the screen, ended right after its first paint. With --text the window
// also shows one push button with a caption in the program's font: the first text a Qt program
// draws loads the font database, which the window without text never does, so the two
// yardsticks together show how much of the program's start-up that alone is.

#include "quit_after_paint.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv)
{
    const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare window");
    window.resize(640, 480);
    if (withText) {
        QFont font(QStringLiteral("DejaVu Sans Condensed"));
        font.setPixelSize(14);
        QApplication::setFont(font);
        auto* button = new QPushButton(QStringLiteral("Exit Program"), &window);
        button->setGeometry(259, 260, 120, 70);
    }
    window.show();
    QTimer::singleShot(0, &window, [&] { new lotto::QuitAfterPaint(window); });
    return QApplication::exec();
}
