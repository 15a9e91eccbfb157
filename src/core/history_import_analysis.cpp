#include "history_import_analysis.h"

#include "data/draw_calendar.h"
#include "text_format.h"

#include <algorithm>
#include <cstdio>

namespace lotto {

namespace {

// Takes copies, so sorting them leaves the order of the stored draws as it was.
bool sameNumbers(Draw a, Draw b)
{
    std::sort(a.numbers.begin(), a.numbers.end());
    std::sort(b.numbers.begin(), b.numbers.end());
    return a == b;
}

std::string isoDate(int week)
{
    const CalendarDate date = DrawCalendar::drawDate(week);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// A draw's numbers, or what stands for a week without one.
std::string drawText(const Draw& draw)
{
    return draw.isEmpty() ? "no draw" : numbersText(draw.numbers, " ");
}

} // namespace

ImportPlan planImport(const DrawHistory& known, const std::vector<Draw>& file, bool replace,
                      int firstWeek)
{
    ImportPlan plan;
    if (!file.empty() && firstWeek > known.drawCount()) {
        plan.refusedLine = 2;
        plan.refusal = "the file starts with the week of " + isoDate(firstWeek) +
                       ", which leaves a gap: the first week must be a known one or the next "
                       "new one, " +
                       isoDate(known.drawCount());
        return plan;
    }
    for (std::size_t i = 0; i < file.size(); ++i) {
        const int week = firstWeek + static_cast<int>(i);
        const Draw& draw = file[i];
        if (week >= known.drawCount()) {
            ++plan.added;
            plan.weeks.push_back({week, draw});
        } else if (sameNumbers(draw, known.drawAt(week))) {
            ++plan.unchanged;
        } else if (replace) {
            ++plan.corrected;
            plan.weeks.push_back({week, draw});
        } else {
            ImportPlan refused;
            refused.refusedLine = static_cast<int>(i) + 2;
            refused.refusal = "the week of " + isoDate(week) + " is known as " +
                              drawText(known.drawAt(week)) + ", not " + drawText(draw) +
                              " (--replace applies such weeks as corrections)";
            return refused;
        }
    }
    return plan;
}

std::string importSummary(const ImportPlan& plan, bool dryRun)
{
    if (dryRun)
        return "would add " + std::to_string(plan.added) + ", correct " +
               std::to_string(plan.corrected) + "; unchanged " + std::to_string(plan.unchanged);
    return "added " + std::to_string(plan.added) + ", corrected " + std::to_string(plan.corrected) +
           ", unchanged " + std::to_string(plan.unchanged);
}

} // namespace lotto
