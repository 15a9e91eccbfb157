/*
 * Colours are plain red, green and blue bytes compared component by component, and the named
 * constants form a fixed palette built at compile time. Being inline, the constants can be
 * included in many source files without clashing definitions.
 */
#pragma once

#include <cstdint>

namespace lotto {

struct Colour
{
    // The defaults make an empty Colour{} black, equal to colours::black.
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Colour&) const = default;
};

// Every colour the program draws with.
namespace colours {
inline constexpr Colour lightGrey{192, 192, 192};
inline constexpr Colour red{255, 0, 0};
inline constexpr Colour blue{0, 0, 255};
inline constexpr Colour darkBlue{0, 0, 127};
inline constexpr Colour yellow{255, 255, 0};
inline constexpr Colour purple{127, 0, 127};
inline constexpr Colour magenta{255, 0, 255};
inline constexpr Colour darkGreen{0, 127, 0};
inline constexpr Colour darkRed{127, 0, 0};
inline constexpr Colour grey{127, 127, 127};
inline constexpr Colour black{0, 0, 0};
inline constexpr Colour violet{127, 0, 255};
inline constexpr Colour orange{255, 127, 0};
inline constexpr Colour green{0, 255, 0};
inline constexpr Colour cyan{0, 255, 255};
inline constexpr Colour white{255, 255, 255};
} // namespace colours

} // namespace lotto
