// A lone Alt opens the first menu of the window it went down in; an Alt that turned out to be
// part of something else opens nothing: another key, a mouse button, the keyboard going to
// another window, or to the window manager for a chord it takes (Alt+F4, Alt+Tab, Alt and a
// drag). And a close request on the main window ends the program even while a menu is open.
#include "core/command_ids.h"
#include "support/program_fixture.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <xcb/xcb.h>

namespace lotto {
namespace {

using namespace lotto::cmd;

class LoneAltTest : public testing::ProgramFixture
{
public:
    using ProgramFixture::settle;

protected:
    // The main window with a date selection over it, the main window holding the keyboard, as
    // after going back to it from the date selection.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        click(openGraphDateSelect);
        selection = &innermost();
        QApplication::setActiveWindow(mainWindow.get());
        settle();
    }

    // The widget a key from the keyboard reaches: an open menu, else the widget with the focus,
    // else the active window.
    static QWidget* keyTarget()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup->focusWidget() ? popup->focusWidget() : popup;
        if (QWidget* focused = QApplication::focusWidget())
            return focused;
        return QApplication::activeWindow();
    }

    // True when a menu opened or a menu bar shows a title marked, in any window.
    bool anyMenuOpen() const
    {
        if (QApplication::activePopupWidget())
            return true;
        for (ProgramWindow* window : openWindows())
            if (window->menu() && window->menu()->activeAction())
                return true;
        return false;
    }

    ProgramWindow* selection = nullptr;
};

// What the window manager's grab of a chord shows the program: the keyboard leaves the window
// for the grab (and comes back when the chord's key is let go).
void windowManagerGrabsTheKeyboard(QWidget& window)
{
    xcb_focus_out_event_t event{};
    event.response_type = XCB_FOCUS_OUT;
    event.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    event.mode = XCB_NOTIFY_MODE_GRAB;
    event.event = static_cast<xcb_window_t>(window.winId());
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
}

// What the window manager's drag of a window with Alt held shows the program: the mouse leaves
// the window for the grab.
void windowManagerGrabsTheMouse(QWidget& window)
{
    xcb_leave_notify_event_t event{};
    event.response_type = XCB_LEAVE_NOTIFY;
    event.detail = XCB_NOTIFY_DETAIL_ANCESTOR;
    event.mode = XCB_NOTIFY_MODE_GRAB;
    event.event = static_cast<xcb_window_t>(window.winId());
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
}

struct BetweenCase
{
    const char* name;
    // What happens between Alt going down in the main window and Alt coming up.
    std::function<void(LoneAltTest&, ProgramWindow& main, ProgramWindow& selection)> between;
    bool opensMenu;
};

TEST_F(LoneAltTest, OnlyAnAltWithNothingElseInBetweenOpensTheMenu)
{
    const BetweenCase cases[] = {
        {"nothing", [](LoneAltTest&, ProgramWindow&, ProgramWindow&) {}, true},
        {"the window manager takes the keyboard for a chord",
         [](LoneAltTest&, ProgramWindow& main, ProgramWindow&) {
             windowManagerGrabsTheKeyboard(main);
         },
         false},
        {"the window manager takes the mouse for a drag",
         [](LoneAltTest&, ProgramWindow& main, ProgramWindow&) {
             windowManagerGrabsTheMouse(main);
         },
         false},
        {"another window takes the keyboard and gives it back",
         [](LoneAltTest& test, ProgramWindow& main, ProgramWindow& selection) {
             QApplication::setActiveWindow(&selection);
             test.settle();
             QApplication::setActiveWindow(&main);
             test.settle();
         },
         false},
        {"the keyboard goes to another window, where Alt comes up",
         [](LoneAltTest& test, ProgramWindow&, ProgramWindow& selection) {
             QApplication::setActiveWindow(&selection);
             test.settle();
         },
         false},
        {"a mouse button goes down and up",
         [](LoneAltTest& test, ProgramWindow& main, ProgramWindow&) {
             QTest::mouseClick(main.clientArea(), Qt::LeftButton, Qt::AltModifier, QPoint(5, 5));
             test.settle();
         },
         false},
        {"another key goes down and up",
         [](LoneAltTest& test, ProgramWindow&, ProgramWindow&) {
             QTest::keyClick(keyTarget(), Qt::Key_Shift, Qt::AltModifier);
             test.settle();
         },
         false},
    };
    for (const BetweenCase& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_EQ(QApplication::activeWindow(), mainWindow.get());
        QTest::keyPress(keyTarget(), Qt::Key_Alt, Qt::AltModifier);
        test.between(*this, *mainWindow, *selection);
        QTest::keyRelease(keyTarget(), Qt::Key_Alt);
        settle();
        EXPECT_EQ(anyMenuOpen(), test.opensMenu);
        if (test.opensMenu) {
            EXPECT_NE(mainWindow->menu()->activeAction(), nullptr) << "not the main window's menu";
        }
        // Leaves the menus by Escape, as a user would, and goes back to the main window for the
        // next case.
        for (int escapes = 0; escapes < 3 && anyMenuOpen(); ++escapes) {
            QTest::keyClick(keyTarget(), Qt::Key_Escape);
            settle();
        }
        ASSERT_FALSE(anyMenuOpen());
        QApplication::setActiveWindow(mainWindow.get());
        mainWindow->setFocus(Qt::OtherFocusReason);
        settle();
    }
}

TEST_F(LoneAltTest, ACloseRequestOnTheMainWindowWithItsMenuOpenEndsTheProgram)
{
    QTest::keyPress(keyTarget(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(keyTarget(), Qt::Key_Alt);
    settle();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the lone Alt opened no menu";

    QTimer::singleShot(0, qApp, [this] { mainWindow->windowHandle()->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    guard.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    settle();
    EXPECT_EQ(openWindows(), std::vector<ProgramWindow*>{mainWindow.get()});
    EXPECT_FALSE(mainWindow->isVisible());
}

} // namespace
} // namespace lotto
