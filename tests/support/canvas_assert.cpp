#include "canvas_assert.h"

#include <algorithm>
#include <sstream>

namespace lotto::testing {

namespace {

// Calls shown before and after the one that differs.
constexpr std::size_t contextBefore = 3;
constexpr std::size_t contextAfter = 3;

// Calls first..first+count of `calls` (as far as there are any), numbered by their place in
// the whole list, the one at `mark` flagged.
void list(std::ostringstream& out, const char* title, const std::vector<CanvasCall>& calls,
          std::size_t first, std::size_t count, std::size_t mark)
{
    out << "\n  " << title << " (" << calls.size() << " calls):";
    const std::size_t end = std::min(calls.size(), first + count);
    if (first > 0)
        out << "\n       ...";
    for (std::size_t i = first; i < end; ++i)
        out << "\n  " << (i == mark ? "-> " : "   ") << '#' << i << ' ' << calls[i].describe();
    if (mark >= calls.size())
        out << "\n  -> #" << mark << " (none)";
    else if (end < calls.size())
        out << "\n       ...";
}

std::size_t firstDifference(const std::vector<CanvasCall>& expected,
                            const std::vector<CanvasCall>& actual, std::size_t offset)
{
    std::size_t i = 0;
    while (i < expected.size() && offset + i < actual.size() && expected[i] == actual[offset + i])
        ++i;
    return i;
}

// Both lists around the expected call `at` and the actual call `offset + at`.
std::string around(const std::vector<CanvasCall>& expected, const std::vector<CanvasCall>& actual,
                   std::size_t offset, std::size_t at)
{
    std::ostringstream out;
    const std::size_t first = at > contextBefore ? at - contextBefore : 0;
    const std::size_t count = at - first + 1 + contextAfter;
    list(out, "expected", expected, first, count, at);
    list(out, "actual", actual, offset + first, count, offset + at);
    return out.str();
}

} // namespace

::testing::AssertionResult sameCalls(const std::vector<CanvasCall>& expected,
                                     const std::vector<CanvasCall>& actual)
{
    const std::size_t at = firstDifference(expected, actual, 0);
    if (at == expected.size() && at == actual.size())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the calls differ first at #" << at << around(expected, actual, 0, at);
}

::testing::AssertionResult containsCalls(const std::vector<CanvasCall>& expected,
                                         const std::vector<CanvasCall>& actual)
{
    if (expected.empty())
        return ::testing::AssertionSuccess();
    // The nearest miss is the place where the longest beginning of the expected run matches; a
    // first call that occurs nowhere is reported against the start of the recording.
    std::size_t bestOffset = 0;
    std::size_t bestLength = 0;
    for (std::size_t offset = 0; offset < actual.size(); ++offset) {
        const std::size_t length = firstDifference(expected, actual, offset);
        if (length == expected.size())
            return ::testing::AssertionSuccess();
        if (length > bestLength) {
            bestLength = length;
            bestOffset = offset;
        }
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    if (bestLength == 0)
        failure << "the first expected call was never made";
    else
        failure << "the calls match from #" << bestOffset << " for " << bestLength
                << (bestLength == 1 ? " call" : " calls") << ", then differ";
    return failure << around(expected, actual, bestOffset, bestLength);
}

} // namespace lotto::testing
