/*
 * Rates the numbers from the history alone, without the session, and draws them as bars against a
 * scale of 0 to 10. Heights are subtracted from y 355, so a larger value reaches higher.
 */
#include "overdue_chart_window.h"

#include "bar_chart_parts.h"
#include "core/command_ids.h"
#include "core/text_format.h"

namespace lotto {

OverdueChartWindow::OverdueChartWindow(ProgramState& state, ProgramWindow& owner)
    : AnalysisWindow(state, owner, ViewKind::overdueChart)
{
    static constexpr ButtonSpec buttons[] = {
        {cmd::exitFirstLevel, "Exit", 7, 395, 625, 40},
    };
    addButtons(buttons);
}

void OverdueChartWindow::paint(Canvas& canvas)
{
    drawBarChartFrame(canvas, colours::yellow);

    const OverdueAnalysis chart = analyseOverdue(state.history);

    canvas.setTextColour(colours::darkBlue);
    for (int rating = 0; rating <= 10; ++rating) {
        const int y = pixelsPerRating * rating;
        // Rating 0 gets its label only; its tick would lie at y 355, where the bars start.
        if (rating > 0)
            canvas.drawLine(36, 355 - y, 39, 355 - y, PenStyle::solid, 1, colours::blue);
        canvas.drawText(18, 347 - y, numberText(rating, 2), 2);
    }

    // From 48 down, so that each bar covers the guides of the higher numbers it crosses.
    for (int n = highestNumber; n >= lowestNumber; --n) {
        const int x = barX(n);
        const int height = chart.barHeight[static_cast<std::size_t>(n)];
        // A zero height ends at 356, which leaves a short stub and, by the test below, no guide. A
        // height of 20 gives top 335 and a guide at 334.
        const int top = height == 0 ? 356 : 355 - height;
        canvas.drawLine(x, 355, x, top, PenStyle::solid, 3, colours::darkRed);
        if (top < 355)
            canvas.drawLine(45, top - 1, x, top - 1, PenStyle::dot, 1, colours::magenta);
    }
}

} // namespace lotto
