#pragma once

#include "app/analysis_window.h"

namespace lotto {

// The running trend of the tested number from the draw chosen in the graph's date selection:
// the curve climbs for every draw holding the number and sinks a little for every other.
class TrendGraphWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    TrendGraphWindow(ProgramState& state, ProgramWindow& owner);

    void paint(Canvas& canvas) override;
};

} // namespace lotto
