#include "main_window.h"

#include "core/command_ids.h"
#include "resources.h"
#include "window_kinds.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>

namespace lotto {

MainWindow::MainWindow(ProgramState& state)
    : ProgramWindow(state, nullptr, ViewKind::none), bitmap_(bitmapImage())
{
    static constexpr ButtonSpec buttons[] = {
        {cmd::openFrequencyAnalyzer, "Frequency Analyses", 10, 260, 229, 35},
        {cmd::openRegressionAnalyzer, "Regression Analyses", 30, 295, 229, 35},
        {cmd::openConjunctionAnalyzer, "Conjunction Analyses", 50, 330, 229, 35},
        {cmd::openOverdueChart, "'OVERDUE' Chart", 70, 365, 229, 35},
        {cmd::openChartDateSelect, "Frequency Chart", 90, 400, 229, 35},
        {cmd::openPatterns, "Patterns", 399, 260, 229, 35},
        {cmd::openSkippingTable, "Skipping Habit Table", 379, 295, 229, 35},
        {cmd::openGraphDateSelect, "Archives and Trend Analyses", 359, 330, 229, 35},
        {cmd::openEntryDateSelect, "Enter New or Change Old Data", 339, 365, 229, 35},
        {cmd::openRandomGenerator, "Random Generator", 319, 400, 229, 35},
        {cmd::exitProgram, "Exit Program", 259, 260, 120, 70},
    };
    addButtons(buttons);
    // Tab and the arrows reach the buttons; a click gives none of them the focus, so that the
    // focus mark appears only once the keyboard has been used. Until then the window itself
    // holds the focus, and no button is pressed by a stray Space or Enter.
    for (QPushButton* button : clientArea()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        button->setFocusPolicy(Qt::TabFocus);
    setFocus(Qt::OtherFocusReason);

    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QPixmap::fromImage(iconImage())));
    move(0, 0);

    state.session.activeView = ViewKind::none;
    state.history.rebuildRecentTable();
    if (state.kinds)
        state.kinds->pickRandomNumbers(state.randomPicks);
    state.session.testedNumber = 1;
}

void MainWindow::paint(Canvas& canvas)
{
    canvas.drawBitmap(245, 30, bitmap_);
}

// Closing the main window, by "Exit Program" or through the window manager (its close button,
// Alt+F4, a close request from another program), ends the program whatever is open: the
// analysis windows and dialogs go with it, and nothing is asked.
void MainWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Innermost first, so that each window goes while the one it belongs to still exists.
    while (state.openWindows.size() > 1)
        delete state.openWindows.back();
    state.session.activeView = ViewKind::none;
    qDeleteAll(findChildren<QDialog*>(Qt::FindDirectChildrenOnly));
    QCoreApplication::exit(0);
}

void MainWindow::bringInnermostToFront()
{
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    QWidget* front = QApplication::activeModalWidget();
    if (!front)
        front = state.innermost();
    if (!front)
        return;
    front->raise();
    front->activateWindow();
}

} // namespace lotto
