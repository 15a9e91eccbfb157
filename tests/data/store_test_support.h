#pragma once

// Small helpers shared by the tests of the store: a draw written as six numbers, and the whole
// content of a file as bytes.

#include "data/draw.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace lotto::store_test {

inline Draw draw(int a, int b, int c, int d, int e, int f)
{
    return Draw{{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                 static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(d),
                 static_cast<std::uint8_t>(e), static_cast<std::uint8_t>(f)}};
}

inline std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace lotto::store_test
