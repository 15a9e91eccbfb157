#include "main_window.h"

#include "core/command_ids.h"
#include "core/window_kind_table.h"
#include "resources.h"
#include "window_kinds.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>
#include <utility>
#include <vector>

namespace lotto {

namespace {

constexpr ButtonSpec exitButton{cmd::exitProgram, "Exit Program", 259, 260, 120, 70};

// The buttons of the first-level windows, as their rows place them, then "Exit Program". The
// opening buttons form a V below the emblem with "Exit Program" between its tops; they are made
// left column first, each column from the top.
std::vector<ButtonSpec> mainButtons()
{
    std::vector<ButtonSpec> buttons;
    for (const WindowKindInfo& info : windowKindTable)
        if (info.button.caption)
            buttons.push_back({info.openCommand, info.button.caption, info.button.x, info.button.y,
                               info.button.width, info.button.height});
    std::ranges::stable_sort(buttons, {}, [](const ButtonSpec& button) {
        return std::pair(button.x > exitButton.x, button.y);
    });
    buttons.push_back(exitButton);
    return buttons;
}

} // namespace

MainWindow::MainWindow(ProgramState& state)
    : ProgramWindow(state, nullptr, ViewKind::none), bitmap_(bitmapImage())
{
    addButtons(mainButtons());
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
    state.openWindows.closeAnalysisWindows();
    qDeleteAll(findChildren<QDialog*>(Qt::FindDirectChildrenOnly));
    QCoreApplication::exit(0);
}

void MainWindow::bringInnermostToFront()
{
    state.openWindows.bringToFront();
}

} // namespace lotto
