// The main of every window test: a QApplication on the offscreen platform, with the program's
// font as the program sets it, so that buttons and menus look as they do in the program.
#include "app/surface_canvas.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(lotto::programFont());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
