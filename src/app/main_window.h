#pragma once

#include "program_window.h"

#include <QImage>

namespace lotto {

// The program's first window: the emblem, ten buttons that open the analysis windows and
// "Exit Program". Constructing it prepares the shared state (RecentTable, first random pick,
// active view 0, tested number 1).
class MainWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit MainWindow(ProgramState& state);

    void paint(Canvas& canvas) override;

    const QImage& bitmap() const { return bitmap_; }

private:
    QImage bitmap_;
};

} // namespace lotto
