/*
 * Checks analyseTrendGraph by handing it a draw history and a session and comparing the texts and
 * curve it returns. graphFrom packs the draw range and tested number into the session, while
 * heightAfter counts hits itself, so expected heights do not come from the code under test. The
 * curve starts at (7, 220) and gains one point per plotted draw, one pixel further right. Y grows
 * downwards, so a hit lifts the curve by 7 and a miss lowers it by 1.
 */
#include "core/session_state.h"
#include "core/trend_graph_analysis.h"
#include "data/draw_history.h"
#include "support/draw_test_support.h"

#include <gtest/gtest.h>

namespace lotto {
namespace {

// The range is half-open: first is plotted and end is not, so 355 and 356 select draw 355 alone.
SessionState graphFrom(int first, int end, int number)
{
    SessionState session;
    session.selectedDraw = first;
    session.selectionEnd = end;
    session.testedNumber = number;
    return session;
}

// Where the curve stands after the draws first..last: 220 + (misses) - 7 x (hits).
int heightAfter(const DrawHistory& history, int first, int last, int number)
{
    int hits = 0;
    for (int i = first; i <= last; ++i)
        hits += history.drawAt(i).contains(number) ? 1 : 0;
    return 220 + (last - first + 1 - hits) - 7 * hits;
}

TEST(TrendGraphAnalysis, LastDrawAloneIsOneSegmentUpOrDown)
{
    const DrawHistory history = builtInHistory(); // index 355 is 10 16 27 30 37 47
    // Number 10 is in that draw, so y goes from 220 to 213; number 1 is not, so y goes to 221.
    for (const auto& [number, y] : {std::pair{10, 213}, std::pair{1, 221}}) {
        SCOPED_TRACE(number);
        const TrendGraphAnalysis graph = analyseTrendGraph(history, graphFrom(355, 356, number));
        EXPECT_EQ(graph.countText, "1 Draw");
        EXPECT_EQ(graph.fromText, "Saturday February 22, 1997");
        EXPECT_EQ(graph.toText, "Saturday  February 22, 1997");
        EXPECT_EQ(graph.curve, (std::vector<TrendPoint>{{7, 220}, {8, y}}));
    }
}

TEST(TrendGraphAnalysis, WholeBuiltInHistoryEndsAtItsLatestDraw)
{
    const DrawHistory history = builtInHistory();
    const TrendGraphAnalysis graph = analyseTrendGraph(history, graphFrom(0, 356, 1));
    EXPECT_EQ(graph.countText, "356  Draws");
    EXPECT_EQ(graph.fromText, "Saturday May  5, 1990");
    EXPECT_EQ(graph.toText, "Saturday  February 22, 1997");
    EXPECT_EQ(graph.numberLabel, " 1");
    // One point for each of the 356 draws and one for the start. It has to be an ASSERT because
    // back() below needs a curve with points.
    ASSERT_EQ(graph.curve.size(), 357u);
    for (std::size_t k = 1; k < graph.curve.size(); ++k) {
        ASSERT_EQ(graph.curve[k].x, 7 + static_cast<int>(k));
        ASSERT_EQ(graph.curve[k].y, heightAfter(history, 0, static_cast<int>(k) - 1, 1)) << k;
    }
    // A height of 232 means 43 hits and 313 misses: 220 + 313 - 7 x 43.
    EXPECT_EQ(graph.curve.back(), (TrendPoint{363, 232}));
}

struct SpanCase
{
    const char* name;
    int first;
    int end;
    const char* countText;
    // Inclusive, unlike end: the index of the last draw plotted.
    int last;
};

TEST(TrendGraphAnalysis, PlotsAtMostSixHundredDraws)
{
    const DrawHistory history(generatedDraws(1000));
    // The limit keeps the 600 draws from first onwards: 50 gives 50 + 599 = 649, and 399 stops at
    // 998, which leaves out draw 999.
    const SpanCase table[] = {
        {"far more than 600", 50, 1000, "600  Draws", 649},
        {"601", 399, 1000, "600  Draws", 998},
        {"exactly 600", 400, 1000, "600  Draws", 999},
        {"599", 401, 1000, "599  Draws", 999},
        {"two", 998, 1000, "2  Draws", 999},
    };
    for (const SpanCase& c : table) {
        SCOPED_TRACE(c.name);
        const TrendGraphAnalysis graph = analyseTrendGraph(history, graphFrom(c.first, c.end, 41));
        EXPECT_EQ(graph.countText, c.countText);
        EXPECT_EQ(graph.last, c.last);
        EXPECT_EQ(graph.curve.size(), static_cast<std::size_t>(c.last - c.first + 2));
        EXPECT_EQ(graph.curve.back().x, 8 + c.last - c.first);
        EXPECT_EQ(graph.curve.back().y, heightAfter(history, c.first, c.last, 41));
    }
}

TEST(TrendGraphAnalysis, EmptyWeekCountsAsADrawWithoutTheNumber)
{
    const DrawHistory history(
        {makeDraw({1, 2, 3, 4, 5, 6}), Draw{}, makeDraw({1, 7, 8, 9, 10, 11})});
    const TrendGraphAnalysis graph = analyseTrendGraph(history, graphFrom(0, 3, 1));
    EXPECT_EQ(graph.curve, (std::vector<TrendPoint>{{7, 220}, {8, 213}, {9, 214}, {10, 207}}));
}

TEST(TrendGraphAnalysis, CurveRunsOffTheGridUnheld)
{
    // 48 never drawn: the curve sinks a pixel a draw, far below the grid's foot at 382.
    const DrawHistory history(std::vector<Draw>(300, makeDraw({1, 2, 3, 4, 5, 6})));
    const TrendGraphAnalysis sinking = analyseTrendGraph(history, graphFrom(0, 300, 48));
    EXPECT_EQ(sinking.curve.back(), (TrendPoint{307, 520}));
    // 1 in every draw: it climbs 7 a draw, past the grid's top at 58 and out of the window.
    const TrendGraphAnalysis climbing = analyseTrendGraph(history, graphFrom(0, 300, 1));
    EXPECT_EQ(climbing.curve.back(), (TrendPoint{307, 220 - 7 * 300}));
}

} // namespace
} // namespace lotto
