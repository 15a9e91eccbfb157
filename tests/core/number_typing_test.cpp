#include "core/number_typing.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lotto {
namespace {

// The numbers that a line of keys hands over: digits, ' ' or ',' (a separator) and '.' (a
// pause).
std::vector<int> typed(const std::string& keys)
{
    NumberTyping typing;
    std::vector<int> numbers;
    for (char c : keys) {
        const int number = c >= '0' && c <= '9' ? typing.digit(c - '0') : typing.finish();
        if (number >= 0)
            numbers.push_back(number);
    }
    if (const int last = typing.finish(); last >= 0)
        numbers.push_back(last);
    return numbers;
}

TEST(NumberTypingTest, DigitsMakeNumbersOfOneOrTwoDigits)
{
    struct Case
    {
        const char* keys;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {"3 9 17 26 38 44", {3, 9, 17, 26, 38, 44}},
        {"1,2.3", {1, 2, 3}},
        {"56789", {5, 6, 7, 8, 9}},
        {"1748", {17, 48}},
        {"  ,", {}},
        {"49", {49}}, // out of range: the window refuses it
        {"07", {7}},
        {"4", {4}},
    };
    for (const Case& row : cases)
        EXPECT_EQ(typed(row.keys), row.numbers) << row.keys;
}

} // namespace
} // namespace lotto
