// What the program does with the requests of a window manager: closing the main window ends
// the program with every window in it, a close request on an analysis window is ignored,
// analysis windows and help dialogs are transient for the window they belong to, and the
// running copy comes to the front when a later start knocks. Close requests go through the
// window's platform window, the way a window manager's WM_DELETE_WINDOW arrives.
#include "core/command_ids.h"
#include "support/program_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <vector>

namespace lotto {
namespace {

using testing::ProgramFixture;
using WindowManagerTest = ProgramFixture;

// Runs the user-interface loop, as the program does, until something ends it; a loop that
// does not end within a few seconds returns -1.
int runLoopAfter(const std::function<void()>& action)
{
    QTimer::singleShot(0, qApp, action);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    guard.start(5000);
    return QCoreApplication::exec();
}

// The platform-level close request of a window: what the window manager's close button,
// Alt+F4 and WM_DELETE_WINDOW deliver.
void requestClose(QWidget& window)
{
    ASSERT_NE(window.windowHandle(), nullptr);
    window.windowHandle()->close();
}

std::vector<QWidget*> visibleWindows()
{
    std::vector<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            windows.push_back(widget);
    }
    return windows;
}

struct OpenPath
{
    const char* name;
    std::vector<int> buttons; // clicked in turn in the innermost window
    ViewKind active;
};

const OpenPath openPaths[] = {
    {"nothing open", {}, ViewKind::none},
    {"a first-level window", {cmd::openRegressionAnalyzer}, ViewKind::regressionAnalyzer},
    {"a date selection", {cmd::openGraphDateSelect}, ViewKind::graphDateSelect},
    {"a second-level window",
     {cmd::openGraphDateSelect, cmd::openSecondLevel},
     ViewKind::trendGraph},
    {"the draw entry", {cmd::openEntryDateSelect, cmd::openSecondLevel}, ViewKind::drawEntry},
};

TEST_F(WindowManagerTest, ClosingTheMainWindowEndsTheProgramWithEveryWindowInIt)
{
    for (const OpenPath& path : openPaths) {
        SCOPED_TRACE(path.name);
        restartWith(builtInHistory());
        for (int button : path.buttons)
            click(button);
        ASSERT_EQ(session().activeView, path.active);
        std::vector<QPointer<ProgramWindow>> analysisWindows(state.openWindows.begin() + 1,
                                                             state.openWindows.end());

        EXPECT_EQ(runLoopAfter([this] { requestClose(*mainWindow); }), 0);
        settle();
        for (const QPointer<ProgramWindow>& window : analysisWindows)
            EXPECT_TRUE(window.isNull()) << "an analysis window outlived the main window";
        EXPECT_EQ(openWindows(), std::vector<ProgramWindow*>{mainWindow.get()});
        EXPECT_EQ(session().activeView, ViewKind::none);
        EXPECT_TRUE(visibleWindows().empty());
    }
}

TEST_F(WindowManagerTest, ExitProgramStillEndsTheLoopWithZero)
{
    EXPECT_EQ(runLoopAfter([this] { click(*mainWindow, cmd::exitProgram); }), 0);
    EXPECT_FALSE(mainWindow->isVisible());
}

TEST_F(WindowManagerTest, ACloseRequestOnAnAnalysisWindowIsItsExit)
{
    for (const OpenPath& path : openPaths) {
        if (path.buttons.empty())
            continue;
        SCOPED_TRACE(path.name);
        for (int button : path.buttons)
            click(button);
        const std::vector<ProgramWindow*> open = openWindows();
        // A date selection under its second-level window ignores it, as it ignores its Exit.
        if (open.size() == 3) {
            requestClose(*open[1]);
            settle();
            EXPECT_EQ(openWindows(), open);
            EXPECT_EQ(session().activeView, path.active);
            for (ProgramWindow* window : open)
                EXPECT_TRUE(window->isVisible()) << window->windowTitle().toStdString();
        }
        // The innermost window goes as by its Exit, down to the main window.
        for (std::size_t level = open.size() - 1; level > 0; --level) {
            requestClose(*state.openWindows.back());
            settle();
            EXPECT_EQ(openWindows(),
                      std::vector<ProgramWindow*>(open.begin(), open.begin() + long(level)));
        }
        EXPECT_EQ(session().activeView, ViewKind::none);
        EXPECT_TRUE(mainWindow->menuItem(cmd::aboutBox)->isEnabled());
    }
}

TEST_F(WindowManagerTest, AnalysisWindowsAndHelpDialogsAreTransientForTheirOwner)
{
    click(cmd::openChartDateSelect);
    ProgramWindow& selection = innermost();
    click(cmd::openSecondLevel);
    ProgramWindow& chart = innermost();
    for (ProgramWindow* window : {&selection, &chart}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_EQ(window->windowType(), Qt::Dialog);
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(window->windowHandle()->transientParent(), window->owner()->windowHandle());
        EXPECT_FALSE(window->windowFlags() &
                     (Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                      Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));
    }
    EXPECT_EQ(mainWindow->windowHandle()->transientParent(), nullptr);

    ASSERT_TRUE(chooseMenu(cmd::helpFrequencyChartWindow));
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->windowHandle(), nullptr);
    EXPECT_EQ(dialog->windowHandle()->transientParent(), chart.windowHandle());
    dialog->reject();
    settle();
}

TEST_F(WindowManagerTest, AKnockBringsTheInnermostWindowBackFromAMinimisedProgram)
{
    click(cmd::openGraphDateSelect);
    click(cmd::openSecondLevel);
    mainWindow->showMinimized();
    settle();
    ASSERT_TRUE(mainWindow->windowState() & Qt::WindowMinimized);

    mainWindow->bringInnermostToFront();
    settle();
    EXPECT_FALSE(mainWindow->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(QApplication::activeWindow(), &innermost());

    // A help dialog holds the input: it is the one to show.
    ASSERT_TRUE(chooseMenu(cmd::helpTrendGraphWindow));
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    mainWindow->activateWindow();
    settle();
    mainWindow->bringInnermostToFront();
    settle();
    EXPECT_EQ(QApplication::activeWindow(), dialog);
    dialog->close();
    settle();
}

// Every kind of window: the main window and the thirteen analysis windows, each reached by its
// buttons.
const std::vector<std::vector<int>> everyWindowKind = {
    {},
    {cmd::openFrequencyAnalyzer},
    {cmd::openRegressionAnalyzer},
    {cmd::openConjunctionAnalyzer},
    {cmd::openOverdueChart},
    {cmd::openChartDateSelect},
    {cmd::openPatterns},
    {cmd::openEntryDateSelect},
    {cmd::openGraphDateSelect},
    {cmd::openSkippingTable},
    {cmd::openRandomGenerator},
    {cmd::openChartDateSelect, cmd::openSecondLevel},
    {cmd::openGraphDateSelect, cmd::openSecondLevel},
    {cmd::openEntryDateSelect, cmd::openSecondLevel},
};

QAction* helpPopup(const QMenuBar& bar)
{
    for (QAction* action : bar.actions()) {
        if (action->menu() && action->text() == "Help")
            return action;
    }
    return nullptr;
}

TEST_F(WindowManagerTest, HelpStandsAtTheRightEndOfEveryMenuBarInEveryStyle)
{
    const QString programStyle = QApplication::style()->name();
    for (const QString& styleName : QStyleFactory::keys()) {
        SCOPED_TRACE(styleName.toStdString());
        QApplication::setStyle(styleName);
        restartWith(builtInHistory());
        // The style's margin: how far the main window's first popup, About, stands from the
        // left edge of its bar.
        const QMenuBar& mainBar = *mainWindow->menu();
        const int margin = mainBar.actionGeometry(mainBar.actions().front()).left();
        for (const std::vector<int>& buttons : everyWindowKind) {
            for (int button : buttons)
                click(button);
            const ProgramWindow& window = innermost();
            SCOPED_TRACE(window.windowTitle().toStdString());
            const QMenuBar& bar = *window.menu();
            EXPECT_EQ(bar.width(), ProgramWindow::clientWidth);
            QAction* help = helpPopup(bar);
            ASSERT_NE(help, nullptr);
            const QRect helpRect = bar.actionGeometry(help);
            // Help ends as far from the right edge as About starts from the left one, on the
            // bar's one row, and right of every other popup.
            EXPECT_EQ(bar.width() - 1 - helpRect.right(), margin) << "Help at " << helpRect.left();
            EXPECT_EQ(helpRect.top(), mainBar.actionGeometry(mainBar.actions().front()).top());
            for (QAction* popup : bar.actions()) {
                if (popup != help && !popup->isSeparator()) {
                    EXPECT_LT(bar.actionGeometry(popup).right(), helpRect.left())
                        << popup->text().toStdString();
                }
            }
            for (std::size_t level = state.openWindows.size() - 1; level > 0; --level)
                click(level == 2 ? cmd::exitSecondLevel : cmd::exitFirstLevel);
        }
    }
    QApplication::setStyle(programStyle);
}

TEST_F(WindowManagerTest, TheArrowKeysStillWalkThePopupsInOrderAcrossTheGapBeforeHelp)
{
    click(cmd::openChartDateSelect);
    QMenuBar& bar = *innermost().menu();
    QAction* goBack = bar.actions().front();
    bar.setActiveAction(goBack);
    settle();
    std::vector<std::string> walked;
    for (int step = 0; step < 3; ++step) {
        QMenu* open = bar.activeAction() ? bar.activeAction()->menu() : nullptr;
        ASSERT_NE(open, nullptr);
        QTest::keyClick(open, Qt::Key_Right);
        settle();
        ASSERT_NE(bar.activeAction(), nullptr);
        walked.push_back(bar.activeAction()->text().toStdString());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"Go Forward", "Help", "Go Back"}));
    if (QMenu* open = bar.activeAction()->menu())
        open->close();
    settle();
}

} // namespace
} // namespace lotto
