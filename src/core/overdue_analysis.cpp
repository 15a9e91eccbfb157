#include "overdue_analysis.h"

#include "data/draw_history.h"
#include "text_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace lotto {

namespace {

// The bars may rise this many pixels above the axis.
constexpr int plotHeight = 331;
constexpr int ageBlocks = 5;
constexpr double expectedShare = 0.125; // one draw in eight: 6 of 48

} // namespace

int overdueScale(double spread)
{
    // Every number rated the same: all scores are then 0 and every bar is a stub whatever the
    // scale, just as when the scores differ by too little to show.
    if (!(spread > 0))
        return 1;
    const double scale = plotHeight / spread;
    if (scale >= std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    return std::max(1, static_cast<int>(scale));
}

OverdueAnalysis analyseOverdue(const DrawHistory& history)
{
    OverdueAnalysis result;
    auto& score = result.overdueScore;

    // Block k holds the rows from the start of period k up to the start of period k + 1: five
    // age blocks, the newest last and weighing most. An empty week adds to slot 0 only, which
    // no number reads, and still counts as one of its block's draws.
    for (int block = 1; block <= ageBlocks; ++block) {
        std::array<int, highestNumber + 1> count{};
        for (int row = DrawHistory::periodFirstRow(block);
             row < DrawHistory::periodFirstRow(block + 1); ++row)
            for (int column = 1; column <= numbersPerDraw; ++column)
                if (const int n = history.recent(row, column); n >= 0 && n <= highestNumber)
                    ++count[static_cast<std::size_t>(n)];
        const double divisor = DrawHistory::overdueDivisor(block);
        for (int n = lowestNumber; n <= highestNumber; ++n)
            score[static_cast<std::size_t>(n)] -=
                block * (count[static_cast<std::size_t>(n)] / divisor - expectedShare);
    }

    // low starts at 0 and high far below any score a history can give, so low never rises
    // above 0 and high always ends at the highest score.
    double low = 0;
    double high = -200;
    for (int n = lowestNumber; n <= highestNumber; ++n) {
        const double s = score[static_cast<std::size_t>(n)];
        if (s < low)
            low = s;
        if (s > high)
            high = s;
    }
    result.lowestScore = low;
    result.highestScore = high;

    // Only a negative lowest score is moved to 0: when no number is ahead of one draw in
    // eight, the scores stay as they are and the lowest bar may stand above the axis.
    if (low < 0) {
        high -= low;
        for (int n = lowestNumber; n <= highestNumber; ++n)
            score[static_cast<std::size_t>(n)] -= low;
        low = 0;
    }
    result.low = low;
    result.high = high;
    result.scale = overdueScale(high - low);
    result.barFactor = result.scale * 0.25;

    for (int n = lowestNumber; n <= highestNumber; ++n)
        result.barHeight[static_cast<std::size_t>(n)] =
            4 * static_cast<int>(std::trunc(score[static_cast<std::size_t>(n)] * result.barFactor));
    return result;
}

std::string overdueRatingText(const OverdueAnalysis& chart, int number)
{
    return fixedText(double(chart.barHeight[static_cast<std::size_t>(number)]) / pixelsPerRating, 1,
                     1);
}

ViewDescription describeOverdueChart(const DescribedView& view)
{
    ViewDescription description;
    const OverdueAnalysis chart = analyseOverdue(view.history);
    description.columns = {"Number", "Rating"};
    for (int n = lowestNumber; n <= highestNumber; ++n)
        description.rows.push_back({std::to_string(n), overdueRatingText(chart, n)});
    return description;
}

} // namespace lotto
