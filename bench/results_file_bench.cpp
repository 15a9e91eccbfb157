// Reading 4 681 weeks, the largest history there can be, from a results file in other layouts
// beside the program's own form: the part of an import that the layout changes.
#include "data/draw_calendar.h"
#include "data/draw_csv.h"
#include "data/results_file.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace lotto {
namespace {

// Weeks run from 0 to 4680 in all three texts, and readAll expects exactly this many draws back,
// so the layouts are timed over the same data.
constexpr int weeks = 4681;

Draw drawOfWeek(int week)
{
    Draw draw;
    // The balls lie 8 apart before the remainder: week 0 gives 1, 9, 17, 25, 33, 41. In later
    // weeks the sum can wrap past highestNumber, leaving a lower number after a higher one.
    for (int i = 0; i < numbersPerDraw; ++i)
        draw.numbers[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>((week * 7 + i * 8) % highestNumber + 1);
    return draw;
}

std::string ownForm()
{
    std::vector<Draw> draws;
    for (int week = 0; week < weeks; ++week)
        draws.push_back(drawOfWeek(week));
    // No dates are passed: a draw's position in the vector is its week, so the loop must run
    // upwards from 0.
    return writeDrawCsv(draws);
}

// Each week as `line` writes it, newest first.
template <typename Line> std::string layout(const std::string& header, Line line)
{
    // The header goes in as it stands and must bring its own line end; each row gets one here, so
    // `line` must not add its own.
    std::string text = header;
    for (int week = weeks - 1; week >= 0; --week)
        text += line(DrawCalendar::drawDate(week), drawOfWeek(week)) + "\n";
    return text;
}

std::string semicolons()
{
    return layout("Draw Date;Ball 1;Ball 2;Ball 3;Ball 4;Ball 5;Ball 6;Bonus\n",
                  [](const CalendarDate& d, const Draw& draw) {
                      char text[80];
                      const auto& n = draw.numbers;
                      // Two-digit padding keeps the columns fixed: week 0's row ends in
                      // ;01;09;17;25;33;41;7. The last field is a constant, not part of the draw.
                      std::snprintf(text, sizeof text,
                                    "%02d.%02d.%04d;%02d;%02d;%02d;%02d;%02d;%02d;7", d.day,
                                    d.month, d.year, n[0], n[1], n[2], n[3], n[4], n[5]);
                      return std::string(text);
                  });
}

std::string blanks()
{
    return layout("", [](const CalendarDate& d, const Draw& draw) {
        char text[96];
        const auto& n = draw.numbers;
        // With %2d a one-digit number takes an extra blank, so the gaps between columns vary in
        // width. The temporary string holding the month's name lives until snprintf returns.
        std::snprintf(text, sizeof text, "Saturday %d %s %04d   %2d %2d %2d %2d %2d %2d   7", d.day,
                      std::string(DrawCalendar::MonthNames[d.month]).c_str(), d.year, n[0], n[1],
                      n[2], n[3], n[4], n[5]);
        return std::string(text);
    });
}

void readAll(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        const ResultsReadResult result = readResultsFile(text);
        // A layout that is refused or only partly read would look fast, so a wrong count is
        // reported as an error with the reader's reason.
        if (result.draws.size() != weeks)
            state.SkipWithError(result.reason.c_str());
        benchmark::DoNotOptimize(result.draws.data());
    }
}

void BM_ReadOwnForm(benchmark::State& state)
{
    // The text is built as an argument, before the timed loop starts, so only the reading is
    // measured.
    readAll(state, ownForm());
}
BENCHMARK(BM_ReadOwnForm)->Unit(benchmark::kMillisecond);

void BM_ReadSemicolonsNewestFirst(benchmark::State& state)
{
    readAll(state, semicolons());
}
BENCHMARK(BM_ReadSemicolonsNewestFirst)->Unit(benchmark::kMillisecond);

void BM_ReadBlanksWithWeekdays(benchmark::State& state)
{
    readAll(state, blanks());
}
BENCHMARK(BM_ReadBlanksWithWeekdays)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lotto
