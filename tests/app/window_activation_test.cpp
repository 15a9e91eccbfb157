// A window the program opens gets the keyboard once it is on the screen, unless the keyboard
// has gone to a window in the meantime (the window manager gave it to the new window itself,
// or the user went on to another one while the new window was still being mapped).
#include "app/window_activation.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace lotto {
namespace {

void settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

struct ActivationCase
{
    const char* name;
    bool userMovesOn;
    bool newWindowActive;
};

TEST(WindowActivationTest, ANewWindowTakesTheKeyboardUnlessTheUserMovedOnBeforeItShowed)
{
    const ActivationCase cases[] = {
        {"nothing in between", false, true},
        {"the user goes on to another window first", true, false},
    };
    for (const ActivationCase& test : cases) {
        SCOPED_TRACE(test.name);
        QWidget before;
        before.resize(100, 100);
        before.show();
        before.activateWindow();
        settle();
        ASSERT_EQ(QApplication::activeWindow(), &before);

        // Shown, but its expose and activation not yet handled, as on a busy machine.
        QWidget opened;
        opened.resize(100, 100);
        opened.winId();
        ASSERT_FALSE(opened.windowHandle()->isExposed());
        activateOnceShown(opened);
        opened.show();
        QWidget other;
        if (test.userMovesOn) {
            other.resize(100, 100);
            other.show();
            other.activateWindow();
        }
        settle();
        EXPECT_EQ(QApplication::activeWindow() == &opened, test.newWindowActive);
        if (test.userMovesOn) {
            EXPECT_EQ(QApplication::activeWindow(), &other) << "the new window took it back";
        }
    }
}

} // namespace
} // namespace lotto
