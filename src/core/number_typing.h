#pragma once

namespace lotto {

// Numbers typed digit by digit, as the draw entry window takes them: one or two digits make a
// number; a first digit from 5 to 9 is a whole number at once (no number of the draw starts
// with it and has two digits), and a space, a comma or a pause ends a number of one digit. It
// does not check the range: a typed 0 or 49 is handed over as it is.
class NumberTyping
{
public:
    // Takes a digit 0..9. Returns the number it completes, or -1 while a number is still open.
    int digit(int value);
    // A separator or a pause: returns the open number, or -1 when none is open.
    int finish();
    bool open() const { return open_ >= 0; }

private:
    int open_ = -1;
};

} // namespace lotto
