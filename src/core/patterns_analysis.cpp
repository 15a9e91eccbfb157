/*
 * Places the recent draws as marks on a number map, lists them as a text table, and turns a
 * click's y back into a number. Marks and clicks share a grid of 7 pixels per number.
 */
#include "patterns_analysis.h"

#include "data/draw_calendar.h"
#include "data/draw_history.h"
#include "text_format.h"

namespace lotto {

int patternNumberAt(int y)
{
    // Anything outside the band would pick a number beyond 1..48.
    if (!inPatternClickBand(y))
        return 0;
    // Integer division gives rows 24 to 30 to number 1 and rows 353 to 359 to number 48. The 7 has
    // to stay in step with patternMarkTop.
    return (y - patternClickTop) / 7 + 1;
}

std::string indicatedNumberText(int number)
{
    const std::string digits = numberText(number, 0);
    return digits.size() == 1 ? ' ' + digits + ' ' : digits + ' ';
}

std::array<PatternMark, patternMarkCount> patternMarks(const DrawHistory& history, int testedNumber)
{
    std::array<PatternMark, patternMarkCount> marks;
    auto mark = marks.begin();
    for (int row = 1; row <= patternColumns; ++row) {
        const Draw& draw = history.recentRow(row);
        for (const std::uint8_t n : draw.numbers)
            *mark++ = {patternColumnX(row), patternMarkTop(n), n == testedNumber};
    }
    return marks;
}

ViewDescription describePatterns(const DescribedView& view)
{
    ViewDescription description;
    description.facts.push_back(testedNumberFact(view.session));
    description.columns = {"Week", "Numbers"};
    for (int row = 1; row <= DrawHistory::ringSize; ++row) {
        const int index = view.history.weekOfRow(row);
        // Rows from before the first draw have a negative index, as in a history shorter than 208
        // weeks.
        if (index < 0)
            continue;
        description.rows.push_back({readableText(DrawCalendar::drawDateText(index)),
                                    readableNumbers(view.history.recentRow(row).numbers)});
    }
    return description;
}

} // namespace lotto
