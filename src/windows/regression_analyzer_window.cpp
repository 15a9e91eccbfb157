/*
 * Paints the draws that held the tested number as marks and, for each period, a line of figures
 * and a sloping line in the period's colour. One analysis at the start of each paint supplies them
 * all. The filled box goes first and the period lines last, so they lie over the marks.
 */
#include "regression_analyzer_window.h"

#include "core/command_ids.h"
#include "core/text_format.h"
#include "data/draw_history.h"

namespace lotto {

RegressionAnalyzerWindow::RegressionAnalyzerWindow(ProgramState& state, ProgramWindow& owner)
    : AnalysisWindow(state, owner, ViewKind::regressionAnalyzer)
{
    // The buttons abut, 7 + 208 = 215 and 215 + 208 = 423, so a changed width shifts the buttons
    // to its right.
    static constexpr ButtonSpec buttons[] = {
        {cmd::numberDown, "Number DOWN", 7, 395, 208, 40},
        {cmd::numberUp, "Number UP", 215, 395, 208, 40},
        {cmd::exitFirstLevel, "Exit", 423, 395, 209, 40},
    };
    addButtons(buttons);
}

void RegressionAnalyzerWindow::paint(Canvas& canvas)
{
    const RegressionAnalysis chart = analyseRegression(state.history, state.session);

    canvas.setBackColour(colours::lightGrey);
    canvas.drawBox(1, 1, 637, 439, 3, colours::red);

    canvas.setTextColour(colours::darkRed);
    canvas.drawText(230, 375, "Frequency and Regression Chart");
    canvas.setTextColour(colours::darkBlue);
    canvas.drawText(10, 3, "Tested Time-Period");
    canvas.drawText(7, 375, "<-Four Years Ago");
    canvas.drawText(569, 375, "Present->");
    canvas.drawText(500, 3, "Tested Number:");

    for (int row = 1; row <= DrawHistory::ringSize; ++row)
        canvas.drawLine(rowX(row), 368, rowX(row), 371, PenStyle::solid, 2, colours::darkBlue);

    canvas.setTextColour(colours::yellow);
    canvas.drawText(610, 3, numberText(chart.testedNumber, 2), 2);

    // Rows count from 1, as the ring's do. A row with 0 gets no mark; a value of 2 draws the same
    // line twice on the same pixels.
    for (int row = 1; row <= DrawHistory::ringSize; ++row)
        for (int mark = 0; mark < chart.hitCells[static_cast<std::size_t>(row)]; ++mark)
            canvas.drawLine(rowX(row), markBottom, rowX(row), markBottom - markHeight,
                            PenStyle::solid, 2, colours::purple);

    for (const RegressionPeriod& p : chart.periods) {
        const int y = p.textY;
        canvas.setTextColour(p.colour);
        canvas.drawText(10, y, p.label);
        // The last argument is the label's length, 4 here and 11 for the regression label, so a
        // reworded label needs a new count.
        canvas.drawText(280, y, "Cor=", 4);
        canvas.drawText(310, y, p.correlationText, 8);
        canvas.drawText(370, y, p.percentText, 9);
        canvas.drawText(130, y, "Reg.Factor=", 11);
        canvas.drawText(205, y, p.regressionText, 7);
        canvas.drawText(470, y, "Freq=", 5);
        canvas.drawText(510, y, p.frequencyText, 6);
        canvas.drawText(570, y, expectedFrequencyText, 8);
        canvas.drawLine(p.lineLeftX, p.lineLeftY, p.lineRightX, p.lineRightY, PenStyle::solid, 3,
                        p.colour);
    }
}

} // namespace lotto
