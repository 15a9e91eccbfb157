#pragma once

#include "app/analysis_window.h"
#include "core/conjunction_analysis.h"

namespace lotto {

// Which numbers were drawn together with the tested number over a recent period. Clicking a
// number's column on the chart makes it the tested number.
class ConjunctionAnalyzerWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    ConjunctionAnalyzerWindow(ProgramState& state, ProgramWindow& owner);

    // Also makes the number of a pending click the tested number, at every repaint, until a
    // click outside the chart band withdraws it.
    void paint(Canvas& canvas) override;

    int pickX() const { return pickX_; }

protected:
    void onLeftButtonDown(int x, int y) override;

private:
    // The x of the last click accepted on the chart band, or noPick.
    int pickX_ = noPick;
};

} // namespace lotto
