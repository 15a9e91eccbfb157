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

protected:
    // The curve is held to the red frame, not to the chart rectangle: a number drawn very
    // seldom sinks below the rectangle, under the buttons. Each paint, the first and every
    // repaint, covers all that the frame holds, so that no pixel of an earlier curve stays.
    QRect repaintRect() const override { return pictureRect(); }
    QRect pictureRect() const override;
};

} // namespace lotto
