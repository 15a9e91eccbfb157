#include "trend_graph_window.h"

#include "core/command_ids.h"
#include "core/text_format.h"
#include "core/trend_graph_analysis.h"

#include <string>

namespace lotto {

TrendGraphWindow::TrendGraphWindow(ProgramState& state, ProgramWindow& owner)
    : AnalysisWindow(state, owner, ViewKind::trendGraph)
{
    static constexpr ButtonSpec buttons[] = {
        {cmd::numberDown, "Number DN", 7, 395, 208, 40},
        {cmd::numberUp, "Number UP", 215, 395, 208, 40},
        {cmd::exitSecondLevel, "Exit", 423, 395, 209, 40},
    };
    addButtons(buttons);
}

QRect TrendGraphWindow::pictureRect() const
{
    // The frame's box (1,1)-(637,439) with its 3-pixel pen reaches from (0,0) to (637,439).
    return QRect(QPoint(0, 0), QPoint(637, 439));
}

void TrendGraphWindow::paint(Canvas& canvas)
{
    const TrendGraphAnalysis graph = analyseTrendGraph(state.history, state.session);

    canvas.setBackColour(colours::lightGrey);
    canvas.drawBox(1, 1, 637, 439, 3, colours::red);

    canvas.setTextColour(colours::darkBlue);
    canvas.drawText(500, 5, "Tested Number:");
    canvas.drawText(94, 5, "From:");
    canvas.drawText(111, 20, "To:");

    // The two dates differ in form: the "To:" line has two blanks after the weekday.
    canvas.setTextColour(colours::purple);
    canvas.drawText(10, 5, graph.countText);
    canvas.drawText(140, 5, graph.fromText);
    canvas.drawText(140, 20, graph.toText);

    canvas.setTextColour(colours::blue);
    canvas.drawText(610, 5, graph.numberLabel);

    canvas.drawLine(10, 220, 610, 220, PenStyle::solid, 1, colours::blue);
    canvas.drawText(624, 212, "0");
    for (int k = 1; k <= 9; ++k) {
        canvas.drawLine(8, 220 + 18 * k, 610, 220 + 18 * k, PenStyle::dot, 1, colours::yellow);
        canvas.drawLine(8, 220 - 18 * k, 610, 220 - 18 * k, PenStyle::dot, 1, colours::yellow);
        canvas.drawText(613, 212 - 18 * k, "+" + numberText(k, 2), 3);
        canvas.drawText(616, 212 + 18 * k, "-" + numberText(k, 2), 3);
    }

    // The curve is not held inside the grid: a number drawn very often or very seldom runs
    // off it, up to the window's edges.
    for (std::size_t i = 1; i < graph.curve.size(); ++i) {
        const TrendPoint from = graph.curve[i - 1];
        const TrendPoint to = graph.curve[i];
        canvas.drawLine(from.x, from.y, to.x, to.y, PenStyle::solid, 4, colours::red);
    }
}

} // namespace lotto
