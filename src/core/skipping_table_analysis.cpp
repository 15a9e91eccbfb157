/*
 * Counts how long a number stayed away between its appearances and lists the counts for a screen
 * reader. countSkips walks the whole archive once and lets the period decide only which finished
 * skips are counted. A period number passes checkPeriod before it picks a header or a draw count.
 */
#include "skipping_table_analysis.h"

#include "data/draw_history.h"
#include "text_format.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace lotto {

namespace {

// The headers as they are drawn, blanks included: each covers whatever the one before it left.
constexpr std::string_view periodHeaders[] = {
    "  Past 4 Years - 208 draws  ",   "  Past 2 Years - 104 draws  ",
    "    Past Year - 52 draws      ", "  Past 6 Months - 26 draws  ",
    "  Past 3 Months - 13 draws  ",   "  Draws since May 5, 1990",
};

constexpr int wholeArchive = 6;

void checkPeriod(int period)
{
    if (period < 1 || period > wholeArchive)
        throw std::out_of_range("no period " + std::to_string(period));
}

// The header as it reads on the screen: the draw count stands in front of period 6's.
std::string periodCaption(int period, const DrawHistory& history)
{
    const std::string header(skipPeriodHeader(period));
    return period == wholeArchive ? numberText(history.drawCount(), 0) + header : header;
}

} // namespace

int skipPeriodDraws(int period, int drawCount)
{
    checkPeriod(period);
    return period == wholeArchive ? drawCount : DrawHistory::periodLength(period);
}

std::string_view skipPeriodHeader(int period)
{
    checkPeriod(period);
    return periodHeaders[period - 1];
}

SkippingTable countSkips(const DrawHistory& history, int number, int period)
{
    SkippingTable table;
    const int drawCount = history.drawCount();
    // Negative when the archive is shorter than the period; every skip then counts.
    const int firstCounted = drawCount - skipPeriodDraws(period, drawCount);
    const auto count = [&table](int skip) {
        // The cap keeps the index inside the array: a skip of 150 lands in counter 99.
        ++table.counts[static_cast<std::size_t>(std::min(skip, longSkip))];
        ++table.skipCount;
    };

    // The index one past the number's latest appearance so far.
    int end = 0;
    for (int i = 0; i < drawCount; ++i) {
        if (!history.drawAt(i).contains(number))
            continue;
        // With 300 draws and period 5, counting starts at index 287. A number seen at 250 and next
        // at 290 gives 290 - 251 = 39, counted in full although most of it lies before the period.
        const int skip = i - end;
        // Moves on for appearances before the period too, or the first counted skip would come out
        // too long.
        end = i + 1;
        if (i >= firstCounted)
            count(skip);
    }
    // The two are equal when the latest draw holds the number or the archive is empty; no skip is
    // running then.
    if (end < drawCount) {
        table.runningSkip = drawCount - end;
        count(table.runningSkip);
    }
    return table;
}

ViewDescription describeSkippingTable(const DescribedView& view)
{
    ViewDescription description;
    const SessionState& session = view.session;
    const SkippingTable table = countSkips(view.history, session.testedNumber, session.period);
    description.facts.push_back(readableText(periodCaption(session.period, view.history)));
    description.facts.push_back(testedNumberFact(session));
    description.columns = {"Skip", "Count"};
    for (int skip = 0; skip < skipCounterCount; ++skip)
        description.rows.push_back({skip == longSkip ? "99 or more" : std::to_string(skip),
                                    std::to_string(table.counts[skip])});
    return description;
}

} // namespace lotto
