/*
 * Number and period changes reach this window through refresh, not through a queued repaint.
 */
#pragma once

#include "app/analysis_window.h"

namespace lotto {

class SkippingTableWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    SkippingTableWindow(ProgramState& state, ProgramWindow& owner);

    void paint(Canvas& canvas) override;

protected:
    void refresh(int id) override;
};

} // namespace lotto
