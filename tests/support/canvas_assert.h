#pragma once

#include "app/recording_canvas.h"

#include <gtest/gtest.h>
#include <vector>

namespace lotto::testing {

// Compares recorded calls with the expected ones and, on a difference, prints both lists
// around the first call that differs.
::testing::AssertionResult sameCalls(const std::vector<CanvasCall>& expected,
                                     const std::vector<CanvasCall>& actual);

// True when `actual` holds `expected` as one contiguous run; prints the nearest miss otherwise.
::testing::AssertionResult containsCalls(const std::vector<CanvasCall>& expected,
                                         const std::vector<CanvasCall>& actual);

} // namespace lotto::testing

#define EXPECT_CALLS(expected, actual) EXPECT_TRUE(::lotto::testing::sameCalls(expected, actual))
#define EXPECT_CONTAINS_CALLS(expected, actual)                                                    \
    EXPECT_TRUE(::lotto::testing::containsCalls(expected, actual))
