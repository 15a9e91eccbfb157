#pragma once

#include "app/canvas.h"
#include "app/text_format.h"

#include <string>
#include <string_view>

namespace lotto {

// Writes lottery number n (1..48) upright under its bar, as the bar charts label their numbers:
// the first of its two characters (a blank or the tens digit) at (x, 363) and the second at
// (x, 376), one character each, in the current text colour.
inline void drawUprightNumber(Canvas& canvas, int x, int n)
{
    const std::string label = numberText(n, 2);
    canvas.drawText(x, 363, std::string_view(label).substr(0, 1), 1);
    canvas.drawText(x, 376, std::string_view(label).substr(1, 1), 1);
}

} // namespace lotto
