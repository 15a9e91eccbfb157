/*
 * Recomputes the known figures of a lottery history from its text and returns one message for each
 * value that differs from the expected one. The text is parsed into an archive of draws, the
 * latest 208 of them become the recent table, and each check then reads the archive, the table or
 * both. The checks share one FigureLog and go on after a mismatch. Parsing must come first and
 * give exactly 356 draws, because later steps use fixed positions.
 */
#include "figure_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace lotto {

namespace {

// The expected values below hold for exactly this many weeks. With a table of 208 rows, row r is
// archive index 147 + r, so row 208 is index 355.
constexpr int weekCount = 356;
constexpr int tableRows = 208;
constexpr int ringSlots = 208;
constexpr int numberRange = 48;
// Indexed by period, with entry 0 unused. Periods 1 to 5 run from their first row to row 208 and
// so span 208, 104, 52, 26 and 13 rows. The last entry, 209, is one past the table and serves as
// the end of block 5 in checkOverdueChart.
constexpr std::array<int, 7> firstRowOfPeriod{0, 1, 105, 157, 183, 196, 209};

using Numbers = std::array<int, 6>;
using Counts = std::array<int, numberRange + 1>;

// Damaged input may hold numbers outside 0..48: they are reported by the format checks and
// counted nowhere, so that every other check still runs on what can be read.
void addTo(Counts& counts, int number)
{
    // Index 0 gathers the zeros of empty weeks. The code that evaluates the counts starts at
    // number 1, so these zeros never enter a highest or lowest count.
    if (number >= 0 && number <= numberRange)
        ++counts[static_cast<std::size_t>(number)];
}

// The show overloads give expectEqual its text for each type it compares. They must stand above
// FigureLog: their arguments are built-in or std types, so an overload declared after the template
// would not be found by argument-dependent lookup.
std::string show(int value)
{
    return std::to_string(value);
}

std::string show(double value)
{
    std::ostringstream out;
    // 17 significant digits tell any two different doubles apart, so a mismatch never prints two
    // equal numbers.
    out.precision(17);
    out << value;
    return out.str();
}

std::string show(const std::string& value)
{
    return '"' + value + '"';
}

std::string show(const Numbers& numbers)
{
    std::string text;
    for (int n : numbers)
        text += (text.empty() ? "" : " ") + std::to_string(n);
    return text;
}

std::string show(const std::pair<int, int>& point)
{
    return "(" + std::to_string(point.first) + "," + std::to_string(point.second) + ")";
}

std::string show(const std::map<int, int>& cells)
{
    std::string text;
    for (auto [cell, count] : cells)
        text += (text.empty() ? "" : " ") + std::to_string(cell) + ":" + std::to_string(count);
    return "{" + text + "}";
}

class FigureLog
{
public:
    // Both values must have the same type T, which is why callers wrap literals and views in
    // std::string. The comparison is exact for doubles too, so figures that are only known rounded
    // are compared as fixedText strings.
    template <typename T>
    void expectEqual(const std::string& figure, const T& expected, const T& actual)
    {
        if (!(expected == actual))
            failures.push_back(figure + ": expected " + show(expected) + ", got " + show(actual));
    }

    void expectThat(const std::string& figure, bool holds, const std::string& detail)
    {
        if (!holds)
            failures.push_back(figure + ": " + detail);
    }

    // Kept in the order the checks ran; an empty list means that no figure differed.
    std::vector<std::string> failures;
};

// The text of a real number with a fixed count of decimals, rounded half away from zero, with a
// minus sign for every negative value (even when all shown digits are 0), without padding.
std::string fixedText(double value, int decimals)
{
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i)
        scale *= 10.0;
    // Rounds the magnitude in units of the last shown decimal: 12.5 with 2 decimals becomes 1250
    // units and then "12.50".
    const auto units = static_cast<long long>(std::floor(std::fabs(value) * scale + 0.5));
    std::string digits = std::to_string(units);
    // Pads so that one digit stands before the point: -0.0004 with 3 decimals gives 0 units,
    // padded to "0000", then "0.000" and finally "-0.000".
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
    if (decimals > 0)
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    return (value < 0 ? "-" : "") + digits;
}

// Calendar arithmetic of its own, one Saturday to the next, so that the dates in the file are
// checked against something other than the code that wrote them.
struct CivilDate
{
    int year;
    int month;
    int day;

    void advanceDays(int days)
    {
        static constexpr std::array<int, 13> lengths{0,  31, 28, 31, 30, 31, 30,
                                                     31, 31, 30, 31, 30, 31};
        // Going day by day lets one rule handle month ends, year ends and leap days, whatever the
        // step. A count of zero or less changes nothing.
        for (int i = 0; i < days; ++i) {
            const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
            const int length = month == 2 && leap ? 29 : lengths[month];
            if (++day > length) {
                day = 1;
                if (++month > 12) {
                    month = 1;
                    ++year;
                }
            }
        }
    }

    std::string text() const
    {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
        return buffer;
    }
};

// Accepts one or two digits without a leading zero: "0" and "48" pass, "07", "123" and an empty
// field fail. Values up to 99 pass here; checkStoredDraws tests the limit of 48. After a failure
// `value` may hold part of the field, such as 4 for "4x".
bool parseNumber(std::string_view field, int& value)
{
    if (field.empty() || field.size() > 2 || (field.size() == 2 && field[0] == '0'))
        return false;
    value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// Parses the file as the program will read it: the header, then one line per Saturday from
// 1990-05-05 with its six numbers in stored order, Unix newlines and a final newline.
std::vector<Numbers> parseHistory(std::string_view text, FigureLog& log)
{
    std::vector<Numbers> draws;
    log.expectThat("file format", text.find('\r') == std::string_view::npos,
                   "carriage returns in the file");
    log.expectThat("file format", !text.empty() && text.back() == '\n', "no final newline");
    std::vector<std::string_view> lines;
    // A final newline adds no empty line, since `start` then equals the size of the text. A blank
    // line in the middle is kept and later fails as a malformed week.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (lines.empty()) {
        log.expectThat("file format", false, "empty file");
        return draws;
    }
    log.expectEqual("header", std::string("date,n1,n2,n3,n4,n5,n6"), std::string(lines[0]));
    log.expectEqual("number of weeks", weekCount, static_cast<int>(lines.size()) - 1);

    CivilDate date{1990, 5, 5};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::string where = "line " + std::to_string(i + 1);
        log.expectEqual(where + " date", date.text(), std::string(line.substr(0, 10)));
        // The expected date moves on by itself and is never taken from the line, so one wrong date
        // gives one message, while a missing week makes the dates after it differ as well.
        date.advanceDays(7);
        Numbers numbers{};
        // The date takes 10 characters, so the first comma must be at index 10. From there `at`
        // goes from comma to comma.
        std::size_t at = 10;
        bool wellFormed = true;
        for (int& n : numbers) {
            if (at >= line.size() || line[at] != ',') {
                wellFormed = false;
                break;
            }
            // After the last field find returns npos; the minimum turns that into the end of the
            // line.
            const std::size_t next = std::min(line.find(',', at + 1), line.size());
            // Once a field is bad, parseNumber is no longer called and the remaining numbers stay
            // 0, while `at` still moves on.
            wellFormed = wellFormed && parseNumber(line.substr(at + 1, next - at - 1), n);
            at = next;
        }
        // `at` must have reached the end of the line, so a seventh field or a trailing comma fails
        // too.
        log.expectThat(where, wellFormed && at == line.size(),
                       "not a date and six numbers: " + std::string(line));
        // A malformed line still adds a draw, so the weeks after it keep their archive index and
        // the later checks can run.
        draws.push_back(numbers);
    }
    // The header shifts the lines by one, so lines[21] is archive index 20. The condition keeps
    // both fixed indexes in range.
    if (lines.size() == weekCount + 1) {
        log.expectEqual("date of archive index 20", std::string("1990-09-22"),
                        std::string(lines[21].substr(0, 10)));
        log.expectEqual("date of archive index 355", std::string("1997-02-22"),
                        std::string(lines[weekCount].substr(0, 10)));
    }
    return draws;
}

bool holds(const Numbers& draw, int number)
{
    return std::find(draw.begin(), draw.end(), number) != draw.end();
}

bool isEmptyWeek(const Numbers& draw)
{
    return draw == Numbers{};
}

// The recent table as the program builds it from its ring of 208 slots: the latest draw in slot
// `head`, row 1 in the slot after it.
std::vector<Numbers> recentTableOf(const std::vector<Numbers>& archive)
{
    const int drawCount = static_cast<int>(archive.size());
    // With 356 draws wrapCount is 355 / 208 = 1 and head is 148. Subtracting 1 before dividing
    // keeps head within 1..208: 416 draws give 208, not 0.
    const int wrapCount = (drawCount - 1) / ringSlots;
    const int head = drawCount - wrapCount * ringSlots;
    std::vector<Numbers> slots(ringSlots + 1);
    // Here draws are numbered from 1. Draws 149 to 208 go into the slots of the same number, draws
    // 209 to 356 into slots 1 to 148. At least 208 draws are needed, or the archive index would
    // start below 0.
    for (int n = drawCount - ringSlots + 1; n <= drawCount; ++n)
        slots[(n - 1) % ringSlots + 1] = archive[n - 1];
    // Rows 0 and 209 stay all zero; they let the rows be addressed as 1..208.
    std::vector<Numbers> rows(tableRows + 2);
    int position = head;
    // Starting after head puts the oldest draw first: row 1 takes slot 149, row 60 slot 208, row
    // 61 slot 1 and row 208 slot 148.
    for (int row = 1; row <= tableRows; ++row) {
        if (++position > ringSlots)
            position = 1;
        rows[row] = slots[position];
    }
    return rows;
}

void checkStoredDraws(const std::vector<Numbers>& archive, FigureLog& log)
{
    std::vector<int> emptyWeeks;
    std::vector<int> unsortedWeeks;
    for (int i = 0; i < weekCount; ++i) {
        const Numbers& d = archive[i];
        if (isEmptyWeek(d)) {
            emptyWeeks.push_back(i);
            continue;
        }
        // The set sorts and drops duplicates, so its size and its two ends are enough to judge all
        // six numbers, whatever their stored order.
        std::set<int> distinct(d.begin(), d.end());
        const bool valid =
            distinct.size() == 6 && *distinct.begin() >= 1 && *distinct.rbegin() <= numberRange;
        log.expectThat("draw " + std::to_string(i), valid,
                       "not six different numbers 1..48: " + show(d));
        if (!std::is_sorted(d.begin(), d.end()))
            unsortedWeeks.push_back(i);
    }
    log.expectThat("empty weeks", emptyWeeks == std::vector<int>{34, 173},
                   "weeks without a draw are not exactly 34 and 173");
    const std::vector<int> expectedUnsorted{20, 21, 23, 24, 25, 26,  28,  33,
                                            36, 41, 45, 49, 51, 129, 135, 227};
    log.expectThat("draws stored out of order", unsortedWeeks == expectedUnsorted,
                   "not exactly the 16 weeks 20 .. 227");

    // Compared in stored order: week 20 is one of the unsorted draws, so an archive with its
    // numbers sorted would fail here.
    const std::array<std::pair<int, Numbers>, 5> quoted{{
        {0, {12, 15, 19, 24, 28, 30}},
        {1, {2, 3, 4, 12, 34, 42}},
        {20, {13, 38, 4, 19, 21, 16}},
        {354, {3, 13, 14, 32, 41, 45}},
        {355, {10, 16, 27, 30, 37, 47}},
    }};
    for (const auto& [index, numbers] : quoted)
        log.expectEqual("archive index " + std::to_string(index), numbers, archive[index]);

    const std::vector<Numbers> table = recentTableOf(archive);
    // Rows 60 and 61 lie on either side of the ring's wrap from slot 208 to slot 1. Row 26 is the
    // empty week 173, and row 80 is week 227, the last unsorted one.
    const std::array<std::pair<int, Numbers>, 6> quotedRows{{
        {1, {2, 8, 12, 15, 25, 33}},
        {26, {0, 0, 0, 0, 0, 0}},
        {60, {13, 15, 19, 25, 33, 41}},
        {61, {18, 19, 21, 23, 26, 31}},
        {80, {5, 11, 12, 36, 33, 42}},
        {208, {10, 16, 27, 30, 37, 47}},
    }};
    for (const auto& [row, numbers] : quotedRows)
        log.expectEqual("recent table row " + std::to_string(row), numbers, table[row]);
    // Tests the ring arithmetic against a direct index: row 1 must be archive index 356 - 209 + 1
    // = 148.
    for (int row = 1; row <= tableRows; ++row)
        log.expectEqual("recent table row " + std::to_string(row) + " against the archive",
                        archive[weekCount - 209 + row], table[row]);
}

void checkFrequencyAnalyzer(const std::vector<Numbers>& table, FigureLog& log)
{
    struct Expected
    {
        int high, low, scale, labelStep;
    };
    const std::array<Expected, 6> expected{
        {{}, {35, 11, 13, 2}, {23, 6, 19, 1}, {14, 2, 27, 1}, {6, 1, 66, 1}, {4, 0, 82, 1}}};
    for (int period = 1; period <= 5; ++period) {
        Counts counts{};
        for (int row = firstRowOfPeriod[period]; row <= tableRows; ++row)
            for (int n : table[row])
                addTo(counts, n);
        // Because high starts at 1, a period without any numbers gives high 1 and low 0, not two
        // equal values. The start of low lies above any possible count.
        int high = 1;
        int low = 32000;
        for (int n = 1; n <= numberRange; ++n) {
            high = std::max(high, counts[n]);
            low = std::min(low, counts[n]);
        }
        const std::string figure = "frequency analyzer period " + std::to_string(period);
        log.expectEqual(figure + " highest count", expected[period].high, high);
        log.expectEqual(figure + " lowest count", expected[period].low, low);
        if (high == low)
            continue;
        // Both results are cut, not rounded: in period 1, 331 / (35 - 11) = 13.79 gives scale 13,
        // and 16 / 13 = 1.23 gives 1 + 1 = 2 as label step.
        const int scale = static_cast<int>(331.0 / (high - low));
        log.expectEqual(figure + " scale", expected[period].scale, scale);
        log.expectEqual(figure + " label step", expected[period].labelStep,
                        static_cast<int>(16.0 / scale) + 1);
        if (period == 1) {
            int total = 0;
            for (int n = 1; n <= numberRange; ++n)
                total += counts[n];
            // One empty week, row 26, lies in the table. Its six zeros are in counts[0], so 1248 -
            // 6 = 1242 numbers remain.
            log.expectEqual(figure + " sum of counts", 6 * tableRows - 6, total);
        }
    }
}

struct RegressionRow
{
    std::string regression;
    std::string correlation;
    std::string percent;
    std::string frequency;
    std::pair<int, int> lineStart;
};

// One text row and line of the regression analyzer, computed in the order and precision of
// the window's own arithmetic.
RegressionRow regressionRow(const std::vector<Numbers>& table, int number, int period)
{
    const int first = firstRowOfPeriod[period];
    const int n = tableRows + 1 - first;
    std::vector<double> y(n + 1, 0.0);
    // Position 1 is the oldest row of the period. As y is 1 for a hit and 0 otherwise, its mean is
    // the share of draws with the number: 26 hits in 208 rows are shown as 12.50 percent.
    for (int k = 1; k <= n; ++k)
        y[k] = holds(table[first + k - 1], number) ? 1.0 : 0.0;
    double positions = 0.0;
    double hits = 0.0;
    for (int k = 1; k <= n; ++k) {
        positions += k;
        hits += y[k];
    }
    const double mx = positions / n;
    const double my = hits / n;
    double sxy = 0.0;
    double sxx = 0.0;
    double syy = 0.0;
    for (int k = 1; k <= n; ++k) {
        const double dx = k - mx;
        const double dy = y[k] - my;
        sxy += dx * dy;
        sxx += dx * dx;
        syy += dy * dy;
    }
    const double b = sxy / sxx;
    const double a = my - b * mx;
    const double cov = sxy / n;
    const double sx = std::sqrt(sxx / n);
    const double sy = std::sqrt(syy / n);
    RegressionRow row;
    // A number drawn in none of the rows has sy = 0, which cannot be divided by, so dashes replace
    // both texts.
    if (sx != 0.0 && sy != 0.0) {
        const double r = (cov / sx) / sy;
        row.correlation = fixedText(r, 4);
        row.percent = fixedText(r * r * 100.0, 3);
    } else {
        row.correlation = "--.---";
        row.percent = "--.---";
    }
    const double e = b * n + a;
    // Equal to the slope b apart from rounding. The detour through both ends of the line belongs
    // to the order of arithmetic that is reproduced here.
    const double q = (e - a) / n;
    row.regression = fixedText(q * 1000.0, 2);
    row.frequency = fixedText(my * 100.0, 2);
    // Each end is cut to a whole pixel before the subtraction, which can differ by one from
    // cutting the difference. For number 2 in period 5 both are 0, so the line starts at x = 3 *
    // 196 + 6 = 594 and y = 365 - 34 * 6 = 161.
    const int ya = static_cast<int>(a * 270.0);
    const int ye = static_cast<int>(e * 270.0);
    const int base = 365 - 34 * (period + 1);
    row.lineStart = {3 * first + 6, base + ye - ya};
    return row;
}

void checkRegressionAnalyzer(const std::vector<Numbers>& table, FigureLog& log)
{
    const std::array<RegressionRow, 6> expected{{
        {},
        {"0.13", "0.0242", "0.059", "12.50", {9, 305}},
        {"-0.02", "-0.0014", "0.000", "14.42", {321, 262}},
        {"-3.63", "-0.1439", "2.072", "17.31", {477, 178}},
        {"-3.42", "-0.0962", "0.926", "7.69", {555, 171}},
        {"-32.97", "-0.4629", "21.429", "7.69", {594, 46}},
    }};
    auto compare = [&log](const std::string& figure, const RegressionRow& want,
                          const RegressionRow& got) {
        log.expectEqual(figure + " regression factor", want.regression, got.regression);
        log.expectEqual(figure + " correlation", want.correlation, got.correlation);
        log.expectEqual(figure + " percent", want.percent, got.percent);
        log.expectEqual(figure + " frequency", want.frequency, got.frequency);
        log.expectEqual(figure + " line start", want.lineStart, got.lineStart);
    };
    for (int period = 1; period <= 5; ++period)
        compare("regression of number 1, period " + std::to_string(period), expected[period],
                regressionRow(table, 1, period));
    compare("regression of number 2, period 5", {"0.00", "--.---", "--.---", "0.00", {594, 161}},
            regressionRow(table, 2, 5));
}

void checkConjunctionAnalyzer(const std::vector<Numbers>& table, FigureLog& log)
{
    struct Expected
    {
        int drawn, high, low, scale;
    };
    const std::array<Expected, 6> expected{
        {{}, {26, 7, 0, 45}, {15, 5, 0, 63}, {9, 3, 0, 105}, {2, 2, 0, 158}, {1, 1, 0, 317}}};
    const int tested = 1;
    for (int period = 1; period <= 5; ++period) {
        Counts pairCounts{};
        for (int row = firstRowOfPeriod[period]; row <= tableRows; ++row)
            if (holds(table[row], tested))
                for (int n : table[row])
                    addTo(pairCounts, n);
        // The tested number is in every draw counted here, so its own counter is the number of
        // those draws. It must be read before it is cleared.
        const int drawnCount = pairCounts[tested];
        pairCounts[tested] = 0;
        int high = 1;
        int low = 32000;
        for (int n = 1; n <= numberRange; ++n) {
            if (n == tested)
                continue;
            high = std::max(high, pairCounts[n]);
            low = std::min(low, pairCounts[n]);
        }
        const std::string figure = "conjunction of number 1, period " + std::to_string(period);
        log.expectEqual(figure + " drawn", expected[period].drawn, drawnCount);
        log.expectEqual(figure + " highest count", expected[period].high, high);
        log.expectEqual(figure + " lowest count", expected[period].low, low);
        // Equal counts would make the divisor 0, so no scale is compared then. Period 1 gives 317
        // / (7 - 0) = 45.28, cut to 45.
        if (high != low)
            log.expectEqual(figure + " scale", expected[period].scale,
                            std::max(1, static_cast<int>(317.0 / (high - low))));
    }
}

void checkOverdueChart(const std::vector<Numbers>& table, FigureLog& log)
{
    const std::array<int, 6> divisor{0, 104, 52, 26, 13, 6};
    std::array<double, numberRange + 1> score{};
    for (int block = 1; block <= 5; ++block) {
        Counts counts{};
        // Unlike the periods, the blocks do not overlap: block 1 is rows 1 to 104, block 2 rows
        // 105 to 156.
        for (int row = firstRowOfPeriod[block]; row < firstRowOfPeriod[block + 1]; ++row)
            for (int n : table[row])
                addTo(counts, n);
        // 0.125 is 6 / 48, the average share of draws for one number. In block 1, 13 hits in 104
        // rows change nothing and 26 hits take off 0.125, so a low score means drawn often. The
        // block number is the weight, which makes recent rows count more.
        for (int n = 1; n <= numberRange; ++n)
            score[n] -= block * (counts[n] / static_cast<double>(divisor[block]) - 0.125);
    }
    int hottest = 1;
    int coldest = 1;
    for (int n = 2; n <= numberRange; ++n) {
        if (score[n] < score[hottest])
            hottest = n;
        if (score[n] > score[coldest])
            coldest = n;
    }
    // The search above keeps the smaller number on a tie. A tie is reported here, because the two
    // numbers named below must be the only ones with these scores.
    for (int n = 1; n <= numberRange; ++n) {
        log.expectThat("overdue chart lowest score", n == hottest || score[n] > score[hottest],
                       "shared by " + std::to_string(n));
        log.expectThat("overdue chart highest score", n == coldest || score[n] < score[coldest],
                       "shared by " + std::to_string(n));
    }
    log.expectEqual("overdue chart number with the lowest score", 29, hottest);
    log.expectEqual("overdue chart number with the highest score", 12, coldest);

    double low = 0.0;
    double high = -200.0;
    for (int n = 1; n <= numberRange; ++n) {
        if (score[n] < low)
            low = score[n];
        if (score[n] > high)
            high = score[n];
    }
    log.expectEqual("overdue chart lowest score", std::string("-3.391"), fixedText(low, 3));
    log.expectEqual("overdue chart highest score", std::string("0.962"), fixedText(high, 3));
    // Shifts the scores so that the lowest becomes 0. high has to move before low is cleared:
    // 0.962 + 3.391 = 4.353.
    if (low < 0) {
        high -= low;
        for (int n = 1; n <= numberRange; ++n)
            score[n] -= low;
        low = 0.0;
    }
    log.expectEqual("overdue chart shifted highest score", std::string("4.353"),
                    fixedText(high, 3));
    if (high == low)
        return;
    const int scale = std::max(1, static_cast<int>(331.0 / (high - low)));
    const double factor = scale * 0.25;
    log.expectEqual("overdue chart scale", 76, scale);
    log.expectEqual("overdue chart bar factor", 19.0, factor);
    // These four bars are checked exactly; all others must stay below the 316 pixels of number 19.
    const std::map<int, int> namedHeights{{12, 328}, {15, 324}, {19, 316}, {29, 0}};
    for (int n = 1; n <= numberRange; ++n) {
        // Cutting before the multiplication makes each height a multiple of 4. With scale 331 /
        // 4.353 = 76.04, cut to 76, the factor is 19, and number 12 gets 4.353 * 19 = 82.7, cut to
        // 82, so 328 pixels.
        const int height = 4 * static_cast<int>(score[n] * factor);
        const auto named = namedHeights.find(n);
        const std::string figure = "overdue chart bar of number " + std::to_string(n);
        if (named != namedHeights.end())
            log.expectEqual(figure, named->second, height);
        else
            log.expectThat(figure, height < 316,
                           std::to_string(height) + " pixels, not below the bar of 19");
    }
}

struct SkipTable
{
    // Cell k counts the skips of k draws; cell 99 also takes the longer ones.
    std::array<int, 100> counters{};
    int runningSkip = 0; // 0 when the latest draw holds the number
};

// The skipping habit table's counting over the whole archive: a skip counts when the draw that
// ends it is among the last `lastDraws`; the skip still running at the latest draw always counts.
SkipTable skipTable(const std::vector<Numbers>& archive, int number, int lastDraws)
{
    SkipTable table;
    const int drawCount = static_cast<int>(archive.size());
    // `end` is the index after the latest hit so far, so i - end is the number of draws missed.
    // Hits at 3 and 7 give two skips of 3; hits in consecutive draws give 0. Empty weeks count as
    // missed draws.
    int end = 0;
    for (int i = 0; i < drawCount; ++i) {
        if (!holds(archive[i], number))
            continue;
        const int skip = i - end;
        end = i + 1;
        // Only the counting is limited to the last draws. The walk starts at the first draw, so a
        // skip that began before the range keeps its full length.
        if (i >= drawCount - lastDraws)
            ++table.counters[std::min(skip, 99)];
    }
    // If the latest draw holds the number, `end` equals drawCount and no running skip is counted,
    // not even one of 0.
    if (end < drawCount) {
        table.runningSkip = drawCount - end;
        ++table.counters[std::min(table.runningSkip, 99)];
    }
    return table;
}

std::map<int, int> filledCells(const SkipTable& table)
{
    std::map<int, int> cells;
    for (int k = 0; k < 100; ++k)
        if (table.counters[k] > 0)
            cells[k] = table.counters[k];
    return cells;
}

void checkSkippingTable(const std::vector<Numbers>& archive, FigureLog& log)
{
    const SkipTable one = skipTable(archive, 1, 208);
    // The counts add up to 27: the 26 draws with number 1 among the last 208, plus the running
    // skip in cell 12.
    const std::map<int, int> expectedOne{{0, 4},  {1, 4},  {2, 4},  {4, 1},  {5, 1},
                                         {6, 1},  {7, 2},  {8, 2},  {10, 1}, {11, 1},
                                         {12, 1}, {13, 1}, {18, 1}, {21, 3}};
    log.expectEqual("skipping table of number 1, period 1", expectedOne, filledCells(one));
    log.expectEqual("skipping table of number 1 running skip", 12, one.runningSkip);

    // Number 2 is missing from the last 13 draws, so the running skip is the only one counted.
    const SkipTable two = skipTable(archive, 2, 13);
    log.expectEqual("skipping table of number 2, period 5", std::map<int, int>{{13, 1}},
                    filledCells(two));

    log.expectEqual("skipping table of number 10 running skip", 0,
                    skipTable(archive, 10, 208).runningSkip);

    const SkipTable twelve = skipTable(archive, 12, static_cast<int>(archive.size()));
    log.expectEqual("skipping table of number 12, all draws, cell 0", 6, twelve.counters[0]);
}

void checkFrequencyChartPrefixes(const std::vector<Numbers>& archive, FigureLog& log)
{
    Counts counts{};
    for (std::size_t i = 0; i < archive.size(); ++i) {
        for (int n : archive[i])
            addTo(counts, n);
        // Compares numbers 2 to 48 with number 1. counts[0] is left out, as it holds only the
        // zeros of empty weeks.
        const bool allEqual =
            std::all_of(counts.begin() + 2, counts.end(), [&](int c) { return c == counts[1]; });
        log.expectThat("frequency chart up to draw " + std::to_string(i), !allEqual,
                       "every number has the same count");
    }
}

// Signs of a real history that no chart quotes: no draw repeats an earlier one, no number stays
// away for much more than a year, and the totals stay within three standard deviations of the
// 44 of a fair draw.
void checkPlausibility(const std::vector<Numbers>& archive, FigureLog& log)
{
    std::set<Numbers> seen;
    for (std::size_t i = 0; i < archive.size(); ++i) {
        if (isEmptyWeek(archive[i]))
            continue;
        // Sorting a copy makes the same six numbers match in whatever order they were stored.
        // Empty weeks are skipped above, or the second would pass for a repeat of the first.
        Numbers sorted = archive[i];
        std::sort(sorted.begin(), sorted.end());
        log.expectThat("plausibility: repeated draw", seen.insert(sorted).second,
                       "draw " + std::to_string(i) + " repeats an earlier one");
    }
    for (int n = 1; n <= numberRange; ++n) {
        int longest = 0;
        int run = 0;
        int total = 0;
        for (const Numbers& d : archive) {
            // A hit resets the run, while an empty week lengthens it.
            run = holds(d, n) ? 0 : run + 1;
            longest = std::max(longest, run);
            total += holds(d, n) ? 1 : 0;
        }
        const std::string figure = "plausibility: number " + std::to_string(n);
        log.expectThat(figure, longest <= 60,
                       "missing from " + std::to_string(longest) + " draws in a row");
        // 354 draws with a chance of 1 in 8 give a mean of 44.25 and a standard deviation of about
        // 6.2, so three deviations reach from 25.6 to 62.9.
        log.expectThat(figure, total >= 26 && total <= 63,
                       "drawn " + std::to_string(total) + " times");
    }
}

} // namespace

std::vector<std::string> checkFigures(std::string_view csvText)
{
    FigureLog log;
    const std::vector<Numbers> archive = parseHistory(csvText, log);
    // With fewer draws, fixed indexes such as archive[355] would run past the end. The cause is
    // already in the log, so its messages are returned alone.
    if (archive.size() != weekCount)
        return log.failures;
    checkStoredDraws(archive, log);
    const std::vector<Numbers> table = recentTableOf(archive);
    checkFrequencyAnalyzer(table, log);
    checkRegressionAnalyzer(table, log);
    checkConjunctionAnalyzer(table, log);
    checkOverdueChart(table, log);
    checkSkippingTable(archive, log);
    checkFrequencyChartPrefixes(archive, log);
    checkPlausibility(archive, log);
    return log.failures;
}

} // namespace lotto
