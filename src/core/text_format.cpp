#include "text_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lotto {

namespace {

// A double's fraction has at most 1074 binary digits, so it has at most 1074 decimal digits
// too: written with that many, the digits are the double's exact value, not a rounding of it.
constexpr int exactFractionDigits = 1074;
// The integer part of the largest double has 309 digits.
constexpr int maxIntegerDigits = 309;

// Adds one unit in the last place of a string of digits (with perhaps a point in it).
void roundUp(std::string& digits)
{
    for (auto at = digits.rbegin(); at != digits.rend(); ++at) {
        if (*at == '.')
            continue;
        if (*at != '9') {
            ++*at;
            return;
        }
        *at = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

std::string padLeft(std::string text, int width)
{
    if (width > static_cast<int>(text.size()))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string numberText(int n, int width)
{
    return padLeft(std::to_string(n), width);
}

std::string fixedText(double x, int width, int decimals)
{
    // Past the exact digits only zeros follow; the bound keeps the sizes below in range.
    decimals = std::clamp(decimals, 0, 4 * exactFractionDigits);
    if (!std::isfinite(x))
        return padLeft(std::isnan(x) ? "nan" : x < 0 ? "-inf" : "inf", width);

    // Negative zero is no negative value: it shows as 0, like the zero it equals.
    const bool negative = x < 0;
    const int precision = std::max(decimals + 1, exactFractionDigits);
    std::string digits(static_cast<std::size_t>(maxIntegerDigits + 2 + precision), '\0');
    // to_chars rather than printf: the decimal point must not follow the user's locale.
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(x),
                                       std::chars_format::fixed, precision);
    digits.resize(static_cast<std::size_t>(written.ptr - digits.data()));

    // The digits are exact, so the one after the last shown decides alone: 5 or more rounds the
    // magnitude up, which is away from zero on either side, an exact half included.
    const std::size_t point = digits.find('.');
    const std::size_t firstDropped = point + 1 + static_cast<std::size_t>(decimals);
    const bool up = digits[firstDropped] >= '5';
    digits.resize(decimals > 0 ? firstDropped : point);
    if (up)
        roundUp(digits);
    if (negative)
        digits.insert(digits.begin(), '-');
    return padLeft(std::move(digits), width);
}

} // namespace lotto
