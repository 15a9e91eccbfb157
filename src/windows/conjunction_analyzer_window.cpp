#include "conjunction_analyzer_window.h"

#include "bar_chart_parts.h"
#include "core/command_ids.h"

namespace lotto {

ConjunctionAnalyzerWindow::ConjunctionAnalyzerWindow(ProgramState& state, ProgramWindow& owner)
    : AnalysisWindow(state, owner, ViewKind::conjunctionAnalyzer)
{
    addButtons(periodButtonRow);
}

void ConjunctionAnalyzerWindow::onLeftButtonDown(int x, int y)
{
    // A click anywhere in a number's column within the band, on its bar, above it or on its
    // label, picks that number; any other click withdraws a pending pick.
    if (x >= bandLeft && x <= bandRight && y >= bandTop && y <= bandBottom) {
        pickX_ = x;
        requestRepaint();
    } else {
        pickX_ = noPick;
    }
}

// The pick holds at every repaint the window asks for, after a click, a period button or a
// number chosen elsewhere, until a click outside the band withdraws it.
void ConjunctionAnalyzerWindow::requestRepaint()
{
    state.session.testedNumber = pickedNumber(pickX_, state.session.testedNumber);
    AnalysisWindow::requestRepaint();
}

void ConjunctionAnalyzerWindow::paint(Canvas& canvas)
{
    const ConjunctionAnalysis chart = analyseConjunction(state.history, state.session);

    // The tested number's label alone is yellow.
    drawBarChartFrame(canvas, [&](int n) {
        return n == chart.testedNumber ? colours::yellow : colours::darkRed;
    });

    canvas.setTextColour(colours::darkRed);
    canvas.drawText(230, 5, chart.title);

    canvas.setTextColour(colours::yellow);
    canvas.drawText(480, 5, chart.testedText, 2);
    canvas.drawText(558, 5, chart.drawnText, 3);

    canvas.setTextColour(colours::purple);
    canvas.drawText(420, 5, "Number:");
    canvas.drawText(510, 5, "Drawn:");
    canvas.drawText(590, 5, chart.timesWord);

    for (const ConjunctionScaleLabel& label : chart.scaleLabels) {
        canvas.drawText(8, 347 - label.height, label.text, 3);
        canvas.drawLine(36, 355 - label.height, 40, 355 - label.height, PenStyle::solid, 1,
                        colours::purple);
    }
    canvas.drawText(8, 348, chart.lowText, 3);

    // From 48 down; the tested number's column stays empty.
    drawBars(canvas, chart.bars, {.colour = colours::darkBlue, .guideLeft = 44});
}

} // namespace lotto
