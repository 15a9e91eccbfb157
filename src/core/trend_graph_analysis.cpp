/*
 * Turns the draws from the selected one on into a running score of the tested number, kept as
 * pixel points. The description takes its rows from those same points, so the levels read out
 * cannot drift from the curve. Since y grows downward, a smaller y is a higher level.
 */
#include "trend_graph_analysis.h"

#include "data/draw_calendar.h"
#include "data/draw_history.h"
#include "session_state.h"
#include "text_format.h"

#include <algorithm>

namespace lotto {

namespace {

constexpr int plottedDraws = 600;
constexpr int zeroLine = 220;
constexpr int levelPixels = 18; // between two lines of the grid

} // namespace

TrendGraphAnalysis analyseTrendGraph(const DrawHistory& history, const SessionState& session)
{
    TrendGraphAnalysis result;
    result.first = session.selectedDraw;
    result.span = session.selectionEnd - session.selectedDraw;
    // selectionEnd is one past the last draw, hence the - 1: from draw 1000, a span of 700 ends at
    // 1599, a span of 50 at 1049.
    result.last =
        result.span > plottedDraws ? result.first + plottedDraws - 1 : session.selectionEnd - 1;

    if (result.span > plottedDraws)
        result.countText = "600  Draws";
    else if (result.span == 1)
        result.countText = "1 Draw";
    else
        result.countText = std::to_string(result.span) + "  Draws";
    result.fromText = DrawCalendar::drawDateText(result.first);
    result.toText = DrawCalendar::drawDateTextWide(result.last);
    result.numberLabel = numberText(session.testedNumber, 2);

    // The score is kept as a real number, as the running score is, and cut to a pixel row.
    const int end =
        std::min({session.selectionEnd, history.drawCount(), result.first + plottedDraws});
    // One more than the draws, for the starting point; the max keeps a negative difference from
    // becoming a huge size.
    result.curve.reserve(static_cast<std::size_t>(std::max(0, end - result.first)) + 1);
    int x = 7;
    double score = zeroLine;
    result.curve.push_back({x, zeroLine});
    for (int i = result.first; i < end; ++i) {
        ++x;
        // Six numbers of 48 give a hit in one draw of eight on average, so one step of 7 up
        // offsets seven steps of 1 down and a number drawn at its fair rate stays level.
        score += history.drawAt(i).contains(session.testedNumber) ? -7.0 : 1.0;
        result.curve.push_back({x, static_cast<int>(score)});
    }
    return result;
}

std::string trendLevelText(const TrendPoint& point)
{
    // The cast to double keeps the fraction that integer division would drop; y = 238 lies one
    // unit below zero.
    return fixedText(double(zeroLine - point.y) / levelPixels, 1, 1);
}

ViewDescription describeTrendGraph(const DescribedView& view)
{
    ViewDescription description;
    const TrendGraphAnalysis graph = analyseTrendGraph(view.history, view.session);
    description.facts.push_back(readableText(graph.countText));
    description.facts.push_back("From: " + readableText(graph.fromText));
    description.facts.push_back("To: " + readableText(graph.toText));
    description.facts.push_back(testedNumberFact(view.session));
    // The curve's first point is its start on the zero line; each later one is a draw's.
    description.columns = {"Draw", "Level"};
    // Point k belongs to draw first + k - 1, so point 1 is the first draw itself.
    for (std::size_t k = 1; k < graph.curve.size(); ++k)
        description.rows.push_back(
            {readableText(DrawCalendar::drawDateText(graph.first + static_cast<int>(k) - 1)),
             trendLevelText(graph.curve[k])});
    return description;
}

} // namespace lotto
