#include "view_description.h"

#include "conjunction_analysis.h"
#include "data/draw_calendar.h"
#include "data/draw_history.h"
#include "date_select_analysis.h"
#include "frequency_analysis.h"
#include "frequency_chart_analysis.h"
#include "overdue_analysis.h"
#include "regression_analysis.h"
#include "skipping_table_analysis.h"
#include "trend_graph_analysis.h"

#include <algorithm>
#include <cstdio>

namespace lotto {

namespace {

// The blanks that line texts up on the screen mean nothing when read out.
std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    std::string out;
    bool blank = false;
    for (char c : text.substr(first, last - first + 1)) {
        if (c == ' ') {
            blank = true;
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

template <typename Numbers> std::string numbersText(const Numbers& numbers)
{
    std::string text;
    for (const auto number : numbers)
        text += (text.empty() ? "" : ", ") + std::to_string(int(number));
    return text;
}

std::string oneDecimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

void addCounts(ViewDescription& view, std::string_view header, const int* countsByNumber)
{
    view.columns = {"Number", std::string(header)};
    for (int n = lowestNumber; n <= highestNumber; ++n)
        view.rows.push_back({std::to_string(n), std::to_string(countsByNumber[n])});
}

void describeSelection(ViewDescription& view, const DrawHistory& history,
                       const SessionState& session, ViewKind kind)
{
    const CalendarPage page = calendarPage(history, session, kind);
    view.facts.push_back("Selected draw: " + trimmed(page.dateText));
    std::string numbers;
    for (const std::string& text : page.numberTexts)
        numbers += (numbers.empty() ? "" : ", ") + trimmed(text);
    view.facts.push_back("Numbers: " + numbers);
}

std::string testedFact(const SessionState& session)
{
    return "Tested number: " + std::to_string(session.testedNumber);
}

ViewDescription describeFrequencyAnalyzer(const DrawHistory& history, const SessionState& session)
{
    ViewDescription view;
    const FrequencyAnalysis chart = analyseFrequency(history, session);
    view.facts.push_back(trimmed(chart.title));
    addCounts(view, "Count", chart.counts.data());
    return view;
}

ViewDescription describeRegressionAnalyzer(const DrawHistory& history, const SessionState& session)
{
    ViewDescription view;
    const RegressionAnalysis chart = analyseRegression(history, session);
    view.facts.push_back(testedFact(session));
    view.columns = {"Period", "Correlation", "Certainty", "Regression", "Frequency"};
    for (const RegressionPeriod& period : chart.periods)
        view.rows.push_back({trimmed(period.label), trimmed(period.correlationText),
                             trimmed(period.percentText), trimmed(period.regressionText),
                             trimmed(period.frequencyText)});
    return view;
}

ViewDescription describeConjunctionAnalyzer(const DrawHistory& history, const SessionState& session)
{
    ViewDescription view;
    const ConjunctionAnalysis chart = analyseConjunction(history, session);
    view.facts.push_back(trimmed(chart.title));
    view.facts.push_back("Tested number: " + std::to_string(chart.testedNumber) + ", drawn " +
                         std::to_string(chart.drawnCount) + " " + std::string(chart.timesWord));
    view.columns = {"Number", "Drawn with it"};
    for (int n = lowestNumber; n <= highestNumber; ++n)
        if (n != chart.testedNumber)
            view.rows.push_back({std::to_string(n), std::to_string(chart.pairCounts[n])});
    return view;
}

ViewDescription describeOverdueChart(const DrawHistory& history)
{
    ViewDescription view;
    const OverdueAnalysis chart = analyseOverdue(history);
    view.columns = {"Number", "Rating"};
    for (int n = lowestNumber; n <= highestNumber; ++n)
        view.rows.push_back({std::to_string(n), oneDecimal(chart.overdueScore[n])});
    return view;
}

ViewDescription describeDateSelect(const DrawHistory& history, const SessionState& session,
                                   ViewKind kind)
{
    ViewDescription view;
    describeSelection(view, history, session, kind);
    return view;
}

ViewDescription describePatterns(const DrawHistory& history, const SessionState& session)
{
    ViewDescription view;
    view.facts.push_back(testedFact(session));
    view.columns = {"Week", "Numbers"};
    for (int row = 1; row <= DrawHistory::ringSize; ++row) {
        const int index = history.weekOfRow(row);
        if (index < 0)
            continue;
        const Draw& draw = history.recentRow(row);
        view.rows.push_back({DrawCalendar::drawDateText(index), numbersText(draw.numbers)});
    }
    return view;
}

ViewDescription describeSkippingTable(const DrawHistory& history, const SessionState& session)
{
    ViewDescription view;
    const SkippingTable table = countSkips(history, session.testedNumber, session.period);
    view.facts.push_back(testedFact(session));
    view.facts.push_back(trimmed(skipPeriodHeader(session.period)));
    view.columns = {"Skip", "Count"};
    for (int skip = 0; skip < skipCounterCount; ++skip)
        view.rows.push_back({skip == longSkip ? "99 or more" : std::to_string(skip),
                             std::to_string(table.counts[skip])});
    return view;
}

ViewDescription describeRandomGenerator(const RandomPicks& picks)
{
    ViewDescription view;
    RandomPicks sorted = picks;
    std::sort(sorted.begin(), sorted.end());
    view.facts.push_back("Random numbers: " + numbersText(sorted));
    return view;
}

ViewDescription describeFrequencyChart(const DrawHistory& history, const SessionState& session)
{
    ViewDescription view;
    const FrequencyChartAnalysis chart = analyseFrequencyChart(history, session);
    view.facts.push_back(trimmed(chart.toText));
    addCounts(view, "Count", chart.counts.data());
    return view;
}

ViewDescription describeTrendGraph(const DrawHistory& history, const SessionState& session)
{
    ViewDescription view;
    const TrendGraphAnalysis graph = analyseTrendGraph(history, session);
    view.facts.push_back(testedFact(session));
    view.facts.push_back(trimmed(graph.countText));
    view.facts.push_back("From: " + trimmed(graph.fromText));
    view.facts.push_back("To: " + trimmed(graph.toText));
    return view;
}

} // namespace

ViewDescription describeView(const DrawHistory& history, const SessionState& session,
                             const RandomPicks& picks, ViewKind kind)
{
    switch (kind) {
    case ViewKind::none:
    case ViewKind::drawEntry:
        break;
    case ViewKind::frequencyAnalyzer:
        return describeFrequencyAnalyzer(history, session);
    case ViewKind::regressionAnalyzer:
        return describeRegressionAnalyzer(history, session);
    case ViewKind::conjunctionAnalyzer:
        return describeConjunctionAnalyzer(history, session);
    case ViewKind::overdueChart:
        return describeOverdueChart(history);
    case ViewKind::chartDateSelect:
    case ViewKind::entryDateSelect:
    case ViewKind::graphDateSelect:
        return describeDateSelect(history, session, kind);
    case ViewKind::patterns:
        return describePatterns(history, session);
    case ViewKind::skippingTable:
        return describeSkippingTable(history, session);
    case ViewKind::randomGenerator:
        return describeRandomGenerator(picks);
    case ViewKind::frequencyChart:
        return describeFrequencyChart(history, session);
    case ViewKind::trendGraph:
        return describeTrendGraph(history, session);
    }
    return {};
}

ViewDescription describeEntry(const DrawHistory& /*history*/, const SessionState& session,
                              const EntrySlots& slots)
{
    ViewDescription view;
    view.facts.push_back("Enter New Data for: " +
                         trimmed(DrawCalendar::drawDateText(session.selectedDraw)));
    view.facts.push_back("Numbers: " + numbersText(slots));
    view.facts.push_back(isCompleteEntry(slots) ? "Data is VALID and CAN be Saved"
                                                : "Data is INVALID and CAN'T be Saved");
    return view;
}

} // namespace lotto
