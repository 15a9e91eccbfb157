// Results files of every layout, damaged at random: the reader never crashes (the sanitizer
// build runs this too), a refusal names a line the file has, and what it accepts is a run of
// valid weeks each from a line of the file.

#include "data/draw_history.h"
#include "data/results_file.h"
#include "results_layouts.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace lotto {
namespace {

// Counts the newlines plus one, the same number of lines that linesOf() makes: "a\n" has 2, the
// last of them empty, and empty text has 1. A refusal that names the empty line after a final
// newline is therefore still within the file.
int lineCount(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

// Keeps empty lines and any '\r', so joined(linesOf(text)) gives back the same text. The result
// holds at least one line, even for empty text, which lets damaged() pick a line without a check.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // With "<=" the empty line after a final newline is still pushed. On the last line find()
    // gives npos, min() cuts it to the size, and start then passes the size and ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "" : "\n") + lines[i];
    return text;
}

// One random change of the kinds that damage such files: a byte replaced, lost or added, a
// line lost, repeated or moved.
std::string damaged(std::string text, std::mt19937& random)
{
    static const std::string bytes = "0123456789,;\t \"-./:\n\rSatMarMayJn\xff\x01\xc3";
    // The distribution includes both its ends, so n must be at least 1: for 0, n - 1 would wrap
    // round to the largest size. That is why replacing and erasing a byte first check for empty
    // text, while inserting picks from size() + 1 places, the end among them.
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const char byte = bytes[pick(bytes.size())];
    std::vector<std::string> lines = linesOf(text);
    switch (pick(6)) {
    case 0:
        if (!text.empty())
            text[pick(text.size())] = byte;
        return text;
    case 1:
        if (!text.empty())
            text.erase(pick(text.size()), 1);
        return text;
    case 2:
        text.insert(pick(text.size() + 1), 1, byte);
        return text;
    case 3:
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(pick(lines.size())));
        return joined(lines);
    case 4:
        lines.push_back(lines[pick(lines.size())]);
        return joined(lines);
    default:
        // Both picks may give the same line, which leaves the text as it was. The order in which
        // the two arguments are evaluated is open, but a swap gives the same result either way.
        std::swap(lines[pick(lines.size())], lines[pick(lines.size())]);
        return joined(lines);
    }
}

// A failed ASSERT here leaves only this function, so the calling test has to ask HasFailure()
// itself.
void expectSound(const ResultsReadResult& result, const std::string& text)
{
    const int lines = lineCount(text);
    if (!result.ok()) {
        EXPECT_GE(result.errorLine, 1);
        EXPECT_LE(result.errorLine, lines);
        EXPECT_TRUE(result.draws.empty());
        return;
    }
    ASSERT_EQ(result.lines.size(), result.draws.size());
    EXPECT_GE(result.firstWeek, 0);
    // Weeks count from 0, so the sum is one past the last week and may equal the maximum.
    EXPECT_LE(result.firstWeek + static_cast<int>(result.draws.size()),
              DrawHistory::maximumDrawCount());
    for (std::size_t i = 0; i < result.draws.size(); ++i) {
        EXPECT_GE(result.lines[i], 1);
        EXPECT_LE(result.lines[i], lines);
        const Draw& draw = result.draws[i];
        // The set sorts and drops repeats: six elements mean six different numbers, and its first
        // and last are the smallest and the largest. A draw with 12 twice leaves five and fails.
        const std::set<int> numbers(draw.numbers.begin(), draw.numbers.end());
        EXPECT_TRUE(draw.isEmpty() ||
                    (numbers.size() == 6 && *numbers.begin() >= 1 && *numbers.rbegin() <= 48));
    }
}

TEST(ResultsFileFuzz, DamagedFilesOfEveryLayoutAreReadOrRefusedAtALineTheyHave)
{
    // A fixed seed repeats the same damage on each run with the same standard library. The
    // generator runs on from one layout to the next, so a layout added in the middle changes the
    // damage done to those after it.
    std::mt19937 random(20260228);
    for (const ResultsLayoutCase& c : resultsLayoutCases()) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < 3000; ++round) {
            std::string text = c.text;
            // Rounds 0, 1 and 2 make 1, 2 and 3 changes, one on top of the other; each round
            // starts again from the undamaged text.
            const int changes = 1 + round % 3;
            for (int i = 0; i < changes; ++i)
                text = damaged(text, random);
            expectSound(readResultsFile(text, c.options), text);
            // Stops at the first bad round and prints its text, which is all that is needed to
            // repeat the failure.
            if (::testing::Test::HasFailure())
                FAIL() << "after round " << round << " on:\n" << text;
        }
    }
}

TEST(ResultsFileFuzz, ABadNumberIsRefusedAtItsOwnLine)
{
    // Each line of draws that holds 5 12 19 24 28 30 gets its 28 changed.
    const struct
    {
        // Put in place of 28: 30 repeats a number the draw already has, and 0 stands among five
        // numbers that are not zero.
        const char* to;
        const char* reason;
    } changes[] = {
        {"49", "\"49\" is not a number"},
        {"30", "the number 30 appears twice"},
        {"0", "partly empty"},
        {"x8", "\"x8\" is not a number"},
    };
    for (const auto& change : changes) {
        for (const ResultsLayoutCase& c : resultsLayoutCases()) {
            const std::vector<std::string> lines = linesOf(c.text);
            for (std::size_t k = 0; k < lines.size(); ++k) {
                // Takes the first "28" anywhere in the line, so a layout must not have those
                // digits in a date or another field ahead of the draw.
                const std::size_t at = lines[k].find("28");
                if (at == std::string::npos)
                    continue;
                SCOPED_TRACE(std::string(c.name) + ", line " + std::to_string(k + 1) + " with " +
                             change.to);
                std::vector<std::string> changed = lines;
                changed[k].replace(at, 2, change.to);
                const ResultsReadResult result = readResultsFile(joined(changed), c.options);
                EXPECT_FALSE(result.ok());
                EXPECT_EQ(result.errorLine, static_cast<int>(k) + 1);
                EXPECT_NE(result.reason.find(change.reason), std::string::npos) << result.reason;
            }
        }
    }
}

} // namespace
} // namespace lotto
