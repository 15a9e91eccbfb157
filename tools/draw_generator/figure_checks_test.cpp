// The generator may only write a history whose figures all hold, so the checks must notice each
// kind of damage. Every case spoils the committed history in one way and names the figure that
// has to fail.

#include "figure_checks.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace lotto {
namespace {

// Returns the file byte for byte. Binary mode matters because text mode on Windows would fold
// "\r\n" into "\n" and hide the line ends that the file format check looks at.
std::string committedHistory()
{
    std::ifstream in(LOTTO_COMMITTED_CSV, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of one week's line (archive index 0 is the line after the header) and its fields.
struct WeekLine
{
    // Offset into the whole text. The length leaves out the closing newline, so removing a week
    // means erasing length + 1 characters.
    std::size_t start;
    std::size_t length;
};

// Steps over the header and then over one newline per week. The index must exist in the text, and
// the result is stale once an edit moves the line.
WeekLine weekLine(const std::string& text, int index)
{
    std::size_t start = text.find('\n') + 1;
    for (int i = 0; i < index; ++i)
        start = text.find('\n', start) + 1;
    return {start, text.find('\n', start) - start};
}

// The date takes ten characters and its comma one, hence the 11. Numbers come back in stored
// order, which need not be ascending.
std::vector<int> numbersOf(const std::string& text, int index)
{
    const WeekLine line = weekLine(text, index);
    std::istringstream fields(text.substr(line.start + 11, line.length - 11));
    std::vector<int> numbers;
    std::string field;
    while (std::getline(fields, field, ','))
        numbers.push_back(std::stoi(field));
    return numbers;
}

// Keeps the ten-character date and writes the numbers in the order given, without sorting or
// checking them, so that cases can store invalid weeks.
void setNumbers(std::string& text, int index, const std::vector<int>& numbers)
{
    const WeekLine line = weekLine(text, index);
    std::string replacement = text.substr(line.start, 10);
    for (int n : numbers)
        replacement += "," + std::to_string(n);
    text.replace(line.start, line.length, replacement);
}

bool holds(const std::vector<int>& numbers, int number)
{
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// Swaps `number` in the week for the lowest number the week does not hold, keeping the order.
void dropNumber(std::string& text, int index, int number)
{
    std::vector<int> numbers = numbersOf(text, index);
    // The search runs while the dropped number is still in the week, so it cannot be chosen as its
    // own replacement.
    int stranger = 1;
    while (holds(numbers, stranger))
        ++stranger;
    std::replace(numbers.begin(), numbers.end(), number, stranger);
    std::sort(numbers.begin(), numbers.end());
    setNumbers(text, index, numbers);
}

// Puts `number` into the week in place of its highest number, keeping the order.
void addNumber(std::string& text, int index, int number)
{
    std::vector<int> numbers = numbersOf(text, index);
    // The last number is the highest only in a week stored ascending, so this suits weeks 50 and
    // 350 but not the scrambled 49 or 51.
    numbers.back() = number;
    std::sort(numbers.begin(), numbers.end());
    setNumbers(text, index, numbers);
}

// The search includes `from` and has no upper end: the number must occur in that week or a later
// one.
int firstWeekHolding(const std::string& text, int number, int from)
{
    int index = from;
    while (!holds(numbersOf(text, index), number))
        ++index;
    return index;
}

// The name doubles as the test's name, and failingFigure is matched against the start of a failure
// text.
struct Damage
{
    const char* name;
    std::function<void(std::string&)> apply;
    const char* failingFigure;
};

std::ostream& operator<<(std::ostream& out, const Damage& damage)
{
    return out << damage.name;
}

const Damage damages[] = {
    {"NoFinalNewline", [](std::string& t) { t.pop_back(); }, "file format"},
    {"WindowsNewlines", [](std::string& t) { t.insert(t.find('\n'), "\r"); }, "file format"},
    {"WeekMissing",
     [](std::string& t) {
         const WeekLine line = weekLine(t, 100);
         t.erase(line.start, line.length + 1);
     },
     "number of weeks"},
    {"DateOffByADay", [](std::string& t) { t[weekLine(t, 100).start + 9] += 1; }, "line 102 date"},
    {"NumberOutOfRange", [](std::string& t) { addNumber(t, 50, 49); }, "draw 50"},
    {"QuotedDrawSorted",
     [](std::string& t) {
         // The same six numbers as the quoted 13, 38, 4, 19, 21, 16, so only their order is wrong.
         setNumbers(t, 20, {4, 13, 16, 19, 21, 38});
     },
     "archive index 20"},
    {"ExtraEmptyWeek",
     [](std::string& t) {
         setNumbers(t, 100, {0, 0, 0, 0, 0, 0});
     },
     "empty weeks"},
    {"ExtraWeekOutOfOrder",
     [](std::string& t) {
         std::vector<int> numbers = numbersOf(t, 100);
         std::swap(numbers[0], numbers[5]);
         setNumbers(t, 100, numbers);
     },
     "draws stored out of order"},
    {"RepeatedDraw", [](std::string& t) { setNumbers(t, 101, numbersOf(t, 100)); },
     "plausibility: repeated draw"},
    {"NumberOneLeavesTheLastThreeMonths", [](std::string& t) { dropNumber(t, 343, 1); },
     "regression of number 1, period 5"},
    {"NumberOneJoinsTheLastWeeks", [](std::string& t) { addNumber(t, 350, 1); },
     "conjunction of number 1, period 5"},
    {"NumberTwoInTheLastThreeMonths", [](std::string& t) { addNumber(t, 350, 2); },
     "skipping table of number 2"},
    {"NumberTwelveLosesItsFirstDraw", [](std::string& t) { dropNumber(t, 0, 12); },
     "skipping table of number 12"},
    {"NumberTwentyNineCoolsOff",
     [](std::string& t) { dropNumber(t, firstWeekHolding(t, 29, 343), 29); }, "overdue chart"},
    {"OnlyDrawInTheLastSixMonthsRemoved",
     [](std::string& t) {
         // Every number is drawn at least once in the last 6 months; take away the one draw of
         // a number drawn only once there.
         for (int n = 3; n <= 48; ++n) {
             // Indices 330 to 355 are the last 26 draws, the frequency analyzer's period 4.
             std::vector<int> weeks;
             for (int i = 330; i < 356; ++i)
                 if (holds(numbersOf(t, i), n))
                     weeks.push_back(i);
             // Weeks 354 and 355 are quoted draws, so they are left alone. Removing a sole hit
             // takes that number's count from 1 to 0, below the expected lowest count. Without a
             // match the text stays intact and the test fails.
             if (weeks.size() == 1 && weeks.front() < 354) {
                 dropNumber(t, weeks.front(), n);
                 return;
             }
         }
     },
     "frequency analyzer period 4 lowest count"},
};

class FigureChecksTest : public testing::TestWithParam<Damage>
{
};

// This is the baseline for the damage cases: a figure that already failed here would make its
// damage case pass without proving anything.
TEST(FigureChecksCommittedTest, CommittedHistoryPassesEveryCheck)
{
    std::string all;
    for (const std::string& f : checkFigures(committedHistory()))
        all += "\n  " + f;
    EXPECT_TRUE(all.empty()) << "failures:" << all;
}

TEST_P(FigureChecksTest, DamageIsNoticed)
{
    std::string text = committedHistory();
    GetParam().apply(text);
    const std::vector<std::string> failures = checkFigures(text);
    const std::string figure = GetParam().failingFigure;
    // rfind from position 0 can match only at the very start, so a figure mentioned later in
    // another failure's text does not count.
    const bool named =
        std::any_of(failures.begin(), failures.end(),
                    [&figure](const std::string& f) { return f.rfind(figure, 0) == 0; });
    std::string all;
    for (const std::string& f : failures)
        all += "\n  " + f;
    EXPECT_TRUE(named) << "no failure of \"" << GetParam().failingFigure << "\" among:" << all;
}

INSTANTIATE_TEST_SUITE_P(Damages, FigureChecksTest, testing::ValuesIn(damages),
                         [](const testing::TestParamInfo<Damage>& info) {
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits or underscores.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace lotto
