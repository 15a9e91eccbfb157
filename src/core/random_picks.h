#pragma once

#include <array>
#include <cstdint>

namespace lotto {

// The six numbers of the current random pick, in the order drawn until a repaint sorts them.
using RandomPicks = std::array<std::uint8_t, 6>;

} // namespace lotto
