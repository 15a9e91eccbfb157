#include "skipping_table_window.h"

#include "core/command_ids.h"
#include "core/skipping_table_analysis.h"
#include "core/text_format.h"

namespace lotto {

namespace {

constexpr int tableSide = 10;

// Where a count's three characters stand.
constexpr int columnX(int unit)
{
    return 40 * unit + 147;
}
constexpr int rowY(int tens)
{
    return 30 * tens + 70;
}
// The inside of a cell's column between its grid lines, clear of the five-pixel lines left of
// column 0 and right of column 9; the right edge excluded. And the rows of a text.
constexpr int cellLeft(int unit)
{
    return 40 * unit + 141;
}
constexpr int cellRight(int unit)
{
    return 40 * unit + 177;
}
constexpr int textCellRows = 16;

} // namespace

SkippingTableWindow::SkippingTableWindow(ProgramState& state, ProgramWindow& owner)
    : AnalysisWindow(state, owner, ViewKind::skippingTable)
{
    static constexpr ButtonSpec buttons[] = {
        {cmd::numberDown, "Number DN", 7, 395, 208, 40},
        {cmd::numberUp, "Number UP", 215, 395, 208, 40},
        {cmd::exitFirstLevel, "Exit", 423, 395, 209, 40},
    };
    addButtons(buttons);
}

void SkippingTableWindow::paint(Canvas& canvas)
{
    // The headers come out in the black of a new canvas: no text colour is set before them.
    canvas.setBackColour(colours::lightGrey);
    canvas.drawFrame(1, 1, 636, 438, 3, colours::red);
    for (int k = 0; k < tableSide; ++k) {
        canvas.drawText(40 * k + 156, 40, numberText(k, 0), 1);
        if (k == 0)
            continue;
        canvas.drawText(111, 30 * k + 70, numberText(10 * k, 0), 2);
        canvas.drawLine(102, 30 * k + 63, 536, 30 * k + 63, PenStyle::solid, 2, colours::blue);
        canvas.drawLine(40 * k + 139, 36, 40 * k + 139, 360, PenStyle::solid, 2, colours::blue);
    }
    canvas.drawLine(98, 32, 539, 32, PenStyle::solid, 5, colours::red);
    canvas.drawLine(98, 62, 539, 62, PenStyle::solid, 5, colours::red);
    canvas.drawLine(98, 363, 539, 363, PenStyle::solid, 5, colours::red);
    canvas.drawLine(98, 35, 98, 363, PenStyle::solid, 5, colours::red);
    canvas.drawLine(138, 35, 138, 363, PenStyle::solid, 5, colours::red);
    canvas.drawLine(539, 35, 539, 363, PenStyle::solid, 5, colours::red);
    canvas.setTextColour(colours::darkBlue);
    canvas.drawText(500, 7, "Tested Number:", 14);
    // The table goes on the paint's own canvas, so that a paint onto any surface shows it.
    drawTable(canvas);
}

// The table is redrawn in place, without a repaint of the window; the grid stays as it is.
void SkippingTableWindow::refreshArea(Canvas& canvas)
{
    drawTable(canvas);
}

void SkippingTableWindow::drawTable(Canvas& canvas) const
{
    const SessionState& session = state.session;
    canvas.setBackColour(colours::lightGrey);
    const SkippingTable table = countSkips(state.history, session.testedNumber, session.period);

    canvas.setTextColour(colours::yellow);
    canvas.drawText(610, 7, numberText(session.testedNumber, 2) + "  ", 4);

    canvas.setTextColour(colours::purple);
    for (int tens = 0; tens < tableSide; ++tens) {
        for (int unit = 0; unit < tableSide; ++unit) {
            const int x = columnX(unit);
            const int y = rowY(tens);
            // The whole inside of the cell between its grid lines, over all the rows of a text:
            // the font's digits ink rows 2 to 13 of their cell, and a count that drops to 0
            // must leave nothing of itself behind.
            canvas.drawBox(cellLeft(unit), y, cellRight(unit), y + textCellRows, 1,
                           colours::lightGrey);
            const int count = table.counts[static_cast<std::size_t>(tableSide * tens + unit)];
            if (count > 999) {
                // Only a number drawn in most of a long archive gets here. All four digits
                // are shown rather than a wrong figure, moved left so that they stay clear of
                // the grid line on the right.
                canvas.drawText(cellLeft(unit), y, numberText(count, 0));
            } else if (count > 0) {
                canvas.drawText(x, y, numberText(count, 3), 3);
            }
        }
    }

    canvas.setTextColour(colours::blue);
    canvas.drawText(200, 7, "          ", 10);
    const std::string_view header = skipPeriodHeader(session.period);
    canvas.drawText(240, 7, header, static_cast<int>(header.size()));
    if (session.period == 6) {
        canvas.setTextColour(colours::yellow);
        canvas.drawText(200, 7, numberText(state.history.drawCount(), 0));
    }
}

} // namespace lotto
