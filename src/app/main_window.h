#pragma once

#include "program_window.h"

#include <QImage>

namespace lotto {

// The program's first window: the emblem, ten buttons that open the analysis windows and
// "Exit Program". Constructing it prepares the shared state (RecentTable, first random pick,
// tested number 1); as the outermost open window it makes the active view 0.
class MainWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit MainWindow(ProgramState& state);

    void paint(Canvas& canvas) override;

    // Shows the program again for a user who lost sight of it: restores the main window if it
    // was minimised (its analysis windows come back with it) and raises and activates the
    // innermost window, or the help dialog that holds the input.
    void bringInnermostToFront();

    const QImage& bitmap() const { return bitmap_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QImage bitmap_;
};

} // namespace lotto
