/*
 * Turns typed digits into numbers through one pending first digit.
 */
#include "number_typing.h"

namespace lotto {

int NumberTyping::digit(int value)
{
    if (open_ >= 0) {
        // An open 0 then 7 gives 7; 4 then 8 gives 48.
        const int number = 10 * open_ + value;
        open_ = -1;
        return number;
    }
    if (value >= 5)
        return value;
    open_ = value;
    return -1;
}

int NumberTyping::finish()
{
    const int number = open_;
    open_ = -1;
    return number;
}

} // namespace lotto
