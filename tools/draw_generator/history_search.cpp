#include "history_search.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace lotto {

namespace {

constexpr std::uint64_t contentSeed = 0x4D617276616E6501ull;
constexpr std::uint64_t orderSeed = 0x4D617276616E6502ull;
constexpr long moveLimit = 4'000'000;

struct QuotedDraw
{
    int index;
    DrawNumbers stored;
};

constexpr DrawNumbers noDraw{0, 0, 0, 0, 0, 0};

// Draws fixed in advance, in stored order: the first and the last two weeks, the recent table's
// first row and the rows where its ring wraps, the weeks without a draw and two of the weeks
// stored out of order.
const std::array<QuotedDraw, 11> quotedDraws{{
    {0, {12, 15, 19, 24, 28, 30}},
    {1, {2, 3, 4, 12, 34, 42}},
    {20, {13, 38, 4, 19, 21, 16}},
    {34, noDraw},
    {archiveIndexOfRow(1), {2, 8, 12, 15, 25, 33}},
    {archiveIndexOfRow(26), noDraw},
    {archiveIndexOfRow(60), {13, 15, 19, 25, 33, 41}},
    {archiveIndexOfRow(61), {18, 19, 21, 23, 26, 31}},
    {archiveIndexOfRow(80), {5, 11, 12, 36, 33, 42}},
    {354, {3, 13, 14, 32, 41, 45}},
    {355, {10, 16, 27, 30, 37, 47}},
}};

// Weeks whose numbers were typed in another order than ascending.
const std::array<int, 16> unsortedIndices{20, 21, 23, 24, 25, 26,  28,  33,
                                          36, 41, 45, 49, 51, 129, 135, 227};

// Age block of an archive index: 0 before the recent table, 1..5 the slices of the overdue
// chart (rows 1-104, 105-156, 157-182, 183-195, 196-208). Period p covers blocks p..5.
int blockOfIndex(int index)
{
    const int row = index - archiveIndexOfRow(0);
    int block = 0;
    while (block < 5 && row >= periodFirstRow[block + 1])
        ++block;
    return block;
}

// Number 1, as the charts of the first start show it, reduces to where it stands in the recent
// table:
// - the frequencies 12.50, 14.42, 17.31, 7.69 and 7.69 % of 208, 104, 52, 26 and 13 draws are
//   26, 15, 9, 2 and 1 hits, so 11, 6, 7, 1 and 1 hits in the five age blocks;
// - a 0/1 series with m hits at positions summing to P over n draws has the slope
//   (P - m (n + 1) / 2) / (n (n * n - 1) / 12); the regression factors with their correlations
//   and line ends allow only P = 2817, 786, 196, 22 and 1 for the five periods, which makes the
//   row sums of the hits per block 471, 746, 1214, 190 and 196;
// - the skips that end in the last 208 draws are the skipping table's counts without the
//   running skip of 12 that follows the hit of row 196.
constexpr std::array<int, 6> numberOneBlockHits{0, 11, 6, 7, 1, 1};
constexpr std::array<int, 6> numberOneBlockRowSums{0, 471, 746, 1214, 190, 196};
constexpr std::array<std::pair<int, int>, 13> numberOneSkips{{{0, 4},
                                                              {1, 4},
                                                              {2, 4},
                                                              {4, 1},
                                                              {5, 1},
                                                              {6, 1},
                                                              {7, 2},
                                                              {8, 2},
                                                              {10, 1},
                                                              {11, 1},
                                                              {13, 1},
                                                              {18, 1},
                                                              {21, 3}}};

// The overdue chart scores a number by W = 3 c1 + 12 c2 + 36 c3 + 96 c4 + 260 c5 over its counts
// c1..c5 in the five age blocks: the score is (585 - W) / 312. The lowest score -3.391 (29) and
// the highest 0.962 (12) need W = 1643 and 285 exactly; after the shift by the lowest score the
// bars of 328, 324 and 316 pixels for 12, 15 and 19 leave W = 297..312 for 15 and 330..345 for
// 19, and every other number needs W of at least 346 to stay below 316 pixels. The four
// numbers that the chart names get block counts chosen here within the frequency analyzer's
// bands (29, for one, is the year's and the last 3 months' most drawn number); the search keeps
// the others' W inside their interval.
struct BlockCounts
{
    int number;
    std::array<int, 6> counts; // entry 0 unused
};

const std::array<BlockCounts, 4> namedOverdueCounts{{
    {12, {0, 15, 6, 2, 1, 0}}, // W 285
    {15, {0, 13, 5, 3, 1, 0}}, // W 303
    {19, {0, 16, 7, 3, 1, 0}}, // W 336
    {29, {0, 13, 7, 8, 2, 4}}, // W 1643
}};

constexpr int lowestOtherOverdueWeight = 346;
constexpr int highestOtherOverdueWeight = 1642;

constexpr std::array<int, 6> overdueWeight{0, 3, 12, 36, 96, 260};

// Highest and lowest count per period of the frequency analyzer, and the highest count of a
// number drawn together with number 1 in the conjunction analyzer (the lowest is 0 there).
constexpr std::array<int, 6> frequencyHigh{0, 35, 23, 14, 6, 4};
constexpr std::array<int, 6> frequencyLow{0, 11, 6, 2, 1, 0};
constexpr std::array<int, 6> pairHigh{0, 7, 5, 3, 2, 1};

// Number 12 has exactly six skips of length 0 over the whole archive: it opens the archive and
// then comes straight back in five draws.
constexpr int numberTwelveRepeats = 6;

// Beyond the quoted figures the history should read like a real one: no number stays away for
// much more than a year, and no number's total strays far from the 44 of a fair draw.
constexpr int longestPlausibleGap = 50;
constexpr int lowestPlausibleTotal = 30;
constexpr int highestPlausibleTotal = 60;

enum class Pin : signed char
{
    free,
    present,
    absent
};

using NumberCounts = std::array<int, highestNumber + 1>;

// The rows of number 1 in the recent table. Its skips are known as a set, so its rows follow
// from their order: a swap search over that order looks for the one that meets every block's
// count and row sum and avoids the quoted draws without number 1.
class NumberOneRows
{
public:
    NumberOneRows(const std::vector<bool>& rowsWithoutOne, RandomSource& random)
        : forbidden(rowsWithoutOne), random(random)
    {
        for (auto [length, count] : numberOneSkips)
            for (int k = 0; k < count; ++k)
                skips.push_back(length);
        int advance = 0;
        for (int length : skips)
            advance += length + 1;
        // The last hit closes the last block, so the appearance before the table is fixed.
        previousRow = numberOneBlockRowSums[5] - advance;
    }

    bool find()
    {
        for (int attempt = 0; attempt < attempts; ++attempt) {
            for (std::size_t i = skips.size(); i > 1; --i)
                std::swap(skips[i - 1], skips[random.below(static_cast<int>(i))]);
            long penalty = orderPenalty();
            for (int swap = 0; swap < swapsPerAttempt && penalty > 0; ++swap) {
                const int a = random.below(static_cast<int>(skips.size()));
                const int b = random.below(static_cast<int>(skips.size()));
                if (skips[a] == skips[b])
                    continue;
                std::swap(skips[a], skips[b]);
                const long changed = orderPenalty();
                if (changed <= penalty)
                    penalty = changed;
                else
                    std::swap(skips[a], skips[b]);
            }
            if (penalty == 0)
                return true;
        }
        return false;
    }

    std::vector<int> rows() const
    {
        std::vector<int> result;
        int row = previousRow;
        for (int length : skips) {
            row += length + 1;
            result.push_back(row);
        }
        return result;
    }

    int previousIndex() const { return archiveIndexOfRow(previousRow); }

private:
    static constexpr int attempts = 200;
    static constexpr int swapsPerAttempt = 20'000;

    long orderPenalty() const
    {
        std::array<int, 6> hits{};
        std::array<int, 6> sums{};
        long penalty = 0;
        int row = previousRow;
        for (int length : skips) {
            row += length + 1;
            if (row < 1 || forbidden[row])
                penalty += 1000;
            const int block = row < 1 ? 0 : blockOfIndex(archiveIndexOfRow(row));
            ++hits[block];
            sums[block] += row;
        }
        for (int b = 0; b <= 5; ++b)
            penalty += 1000 * std::abs(hits[b] - numberOneBlockHits[b]) +
                       std::abs(sums[b] - numberOneBlockRowSums[b]);
        return penalty;
    }

    const std::vector<bool>& forbidden;
    RandomSource& random;
    std::vector<int> skips;
    int previousRow = 0;
};

// Penalty for a set of counts whose highest must be `high` and lowest `low`: every count
// outside the band, plus the distance of the extremes from the band's ends.
long bandPenalty(const NumberCounts& counts, int skipped, int high, int low)
{
    long penalty = 0;
    int highest = -1;
    int lowest = 1 << 20;
    for (int n = 1; n <= highestNumber; ++n) {
        if (n == skipped)
            continue;
        const int c = counts[n];
        penalty += std::max(0, c - high) + std::max(0, low - c);
        highest = std::max(highest, c);
        lowest = std::min(lowest, c);
    }
    return penalty + std::max(0, high - highest) + std::max(0, lowest - low);
}

// The local search over the draws that no figure fixes completely. A move replaces one number
// of one draw; a move that makes the history worse is undone unless it falls within the
// tolerance, which cools down to nothing over each round. Counts per age block and period, pair
// counts with number 1, each number's longest gap and the penalties built on them are kept up
// to date move by move, so that a move costs little more than the numbers it touches.
class HistoryAnnealer
{
public:
    HistoryAnnealer(DrawList contents, const std::vector<bool>& movable,
                    std::vector<std::array<Pin, highestNumber + 1>> pins)
        : draws(std::move(contents)), pins(std::move(pins)), blocks(drawTotal)
    {
        for (int i = 0; i < drawTotal; ++i) {
            blocks[i] = blockOfIndex(i);
            if (movable[i])
                movableIndices.push_back(i);
        }
        namedSlot.fill(-1);
        for (std::size_t k = 0; k < namedOverdueCounts.size(); ++k)
            namedSlot[namedOverdueCounts[k].number] = static_cast<int>(k);
        recount();
    }

    long run(RandomSource& random, long limit)
    {
        long moves = 0;
        while (cost > 0 && moves < limit) {
            const long round = std::min(roundLength, limit - moves);
            for (long m = 0; m < round && cost > 0; ++m, ++moves)
                tryMove(random, startTolerance * (round - m) / round);
        }
        return moves;
    }

    long remainingCost() const { return cost; }
    const DrawList& contents() const { return draws; }

private:
    static constexpr long chartWeight = 40;
    static constexpr long plausibilityWeight = 10;
    static constexpr long startTolerance = 60;
    static constexpr long roundLength = 400'000;

    void tryMove(RandomSource& random, long tolerance)
    {
        const int index = movableIndices[random.below(static_cast<int>(movableIndices.size()))];
        const int place = random.below(numbersPerDraw);
        const int out = draws[index][place];
        if (pins[index][out] == Pin::present)
            return;
        const int in = 1 + random.below(highestNumber);
        if (present[in][index] || pins[index][in] == Pin::absent)
            return;
        const long before = cost;
        replace(index, place, in);
        const long worse = cost - before;
        if (worse <= 0 || (worse < tolerance && random.below(static_cast<int>(tolerance)) >= worse))
            return;
        replace(index, place, out);
    }

    void recount()
    {
        for (auto& p : present)
            p.fill(0);
        for (int i = 0; i < drawTotal; ++i)
            for (int n : draws[i])
                if (n != 0) {
                    present[n][i] = 1;
                    ++blockCounts[blocks[i]][n];
                    ++totals[n];
                }
        for (int i = 0; i < drawTotal; ++i)
            if (blocks[i] > 0 && present[1][i])
                for (int n : draws[i])
                    ++pairCounts[blocks[i]][n];
        for (int p = 1; p <= 5; ++p)
            for (int b = p; b <= 5; ++b)
                for (int n = 1; n <= highestNumber; ++n) {
                    periodCounts[p][n] += blockCounts[b][n];
                    periodPairs[p][n] += pairCounts[b][n];
                }
        cost = 0;
        for (int p = 1; p <= 5; ++p) {
            periodCost[p] = periodPenalty(p);
            cost += periodCost[p];
        }
        for (int n = 1; n <= highestNumber; ++n) {
            gaps[n] = longestGap(n);
            numberCost[n] = numberPenalty(n);
            cost += numberCost[n];
        }
        repeatCost = repeatPenalty();
        cost += repeatCost;
    }

    void replace(int index, int place, int in)
    {
        const int out = draws[index][place];
        const int block = blocks[index];
        const bool withOne = block > 0 && present[1][index];
        draws[index][place] = in;
        present[out][index] = 0;
        present[in][index] = 1;
        --blockCounts[block][out];
        ++blockCounts[block][in];
        --totals[out];
        ++totals[in];
        if (withOne) {
            --pairCounts[block][out];
            ++pairCounts[block][in];
        }
        for (int p = 1; p <= block; ++p) {
            --periodCounts[p][out];
            ++periodCounts[p][in];
            if (withOne) {
                --periodPairs[p][out];
                ++periodPairs[p][in];
            }
            const long updated = periodPenalty(p);
            cost += updated - periodCost[p];
            periodCost[p] = updated;
        }
        for (int n : {out, in}) {
            gaps[n] = longestGap(n);
            const long updated = numberPenalty(n);
            cost += updated - numberCost[n];
            numberCost[n] = updated;
        }
        if (out == 12 || in == 12) {
            const long updated = repeatPenalty();
            cost += updated - repeatCost;
            repeatCost = updated;
        }
    }

    long periodPenalty(int p) const
    {
        return chartWeight * (bandPenalty(periodCounts[p], 0, frequencyHigh[p], frequencyLow[p]) +
                              bandPenalty(periodPairs[p], 1, pairHigh[p], 0));
    }

    long numberPenalty(int n) const
    {
        long penalty = 0;
        if (namedSlot[n] >= 0) {
            const auto& wanted = namedOverdueCounts[namedSlot[n]].counts;
            for (int b = 1; b <= 5; ++b)
                penalty += chartWeight * std::abs(blockCounts[b][n] - wanted[b]);
        } else {
            int weight = 0;
            for (int b = 1; b <= 5; ++b)
                weight += overdueWeight[b] * blockCounts[b][n];
            penalty += std::max(0, lowestOtherOverdueWeight - weight) +
                       std::max(0, weight - highestOtherOverdueWeight);
        }
        return penalty + plausibilityWeight * (std::max(0, gaps[n] - longestPlausibleGap) +
                                               std::max(0, lowestPlausibleTotal - totals[n]) +
                                               std::max(0, totals[n] - highestPlausibleTotal));
    }

    long repeatPenalty() const
    {
        int count = 0;
        for (int i = 0; i < drawTotal; ++i)
            if (present[12][i] && (i == 0 || present[12][i - 1]))
                ++count;
        return chartWeight * std::abs(count - numberTwelveRepeats);
    }

    int longestGap(int number) const
    {
        int longest = 0;
        int run = 0;
        for (int i = 0; i < drawTotal; ++i) {
            run = present[number][i] ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        return longest;
    }

    DrawList draws;
    std::vector<std::array<Pin, highestNumber + 1>> pins;
    std::vector<int> blocks;
    std::vector<int> movableIndices;
    std::array<int, highestNumber + 1> namedSlot{};
    std::array<std::array<unsigned char, drawTotal>, highestNumber + 1> present{};
    std::array<NumberCounts, 6> blockCounts{};
    std::array<NumberCounts, 6> pairCounts{};
    std::array<NumberCounts, 6> periodCounts{};
    std::array<NumberCounts, 6> periodPairs{};
    NumberCounts totals{};
    NumberCounts gaps{};
    std::array<long, 6> periodCost{};
    std::array<long, highestNumber + 1> numberCost{};
    long repeatCost = 0;
    long cost = 0;
};

// Stored order of the weeks that were typed out of order: either one neighbouring pair
// swapped, as a slip of the hand would, or the order in which the balls came out.
void scrambleStoredOrder(DrawList& draws)
{
    RandomSource random(orderSeed);
    for (int index : unsortedIndices) {
        const bool quoted = std::any_of(quotedDraws.begin(), quotedDraws.end(),
                                        [index](const QuotedDraw& q) { return q.index == index; });
        if (quoted)
            continue;
        DrawNumbers& d = draws[index];
        if (random.below(2) == 0) {
            const int at = random.below(numbersPerDraw - 1);
            std::swap(d[at], d[at + 1]);
        } else {
            while (std::is_sorted(d.begin(), d.end()))
                for (int i = numbersPerDraw; i > 1; --i)
                    std::swap(d[i - 1], d[random.below(i)]);
        }
    }
}

} // namespace

SearchOutcome searchHistory()
{
    SearchOutcome outcome;
    RandomSource random(contentSeed);

    DrawList draws(drawTotal, noDraw);
    std::vector<bool> movable(drawTotal, true);
    std::vector<std::array<Pin, highestNumber + 1>> pins(drawTotal);
    for (auto& p : pins)
        p.fill(Pin::free);
    for (const QuotedDraw& q : quotedDraws) {
        draws[q.index] = q.stored;
        movable[q.index] = false;
    }

    std::vector<bool> rowsWithoutOne(recentLength + 1, false);
    for (const QuotedDraw& q : quotedDraws) {
        const int row = q.index - archiveIndexOfRow(0);
        const bool holdsOne = std::find(q.stored.begin(), q.stored.end(), 1) != q.stored.end();
        if (row >= 1 && !holdsOne)
            rowsWithoutOne[row] = true;
    }
    NumberOneRows numberOne(rowsWithoutOne, random);
    if (!numberOne.find()) {
        outcome.failure = "no placement of number 1 gives its regression rows and skips";
        return outcome;
    }
    for (int row = 1; row <= recentLength; ++row)
        pins[archiveIndexOfRow(row)][1] = Pin::absent;
    for (int row : numberOne.rows())
        pins[archiveIndexOfRow(row)][1] = Pin::present;
    pins[numberOne.previousIndex()][1] = Pin::present;
    for (int i = numberOne.previousIndex() + 1; i < archiveIndexOfRow(1); ++i)
        pins[i][1] = Pin::absent;

    // Number 2 was last drawn just before the last three months began: its running skip there
    // is 13 draws.
    const int lastOfTwo = drawTotal - 14;
    pins[lastOfTwo][2] = Pin::present;
    for (int i = lastOfTwo + 1; i < drawTotal; ++i)
        pins[i][2] = Pin::absent;

    for (int i = 0; i < drawTotal; ++i) {
        if (!movable[i])
            continue;
        std::array<bool, highestNumber + 1> taken{};
        int filled = 0;
        for (int n = 1; n <= highestNumber; ++n)
            if (pins[i][n] == Pin::present) {
                draws[i][filled++] = n;
                taken[n] = true;
            }
        while (filled < numbersPerDraw) {
            const int n = 1 + random.below(highestNumber);
            if (taken[n] || pins[i][n] == Pin::absent)
                continue;
            draws[i][filled++] = n;
            taken[n] = true;
        }
    }

    HistoryAnnealer annealer(std::move(draws), movable, std::move(pins));
    outcome.moves = annealer.run(random, moveLimit);

    if (annealer.remainingCost() > 0) {
        outcome.failure = "the search ended with unmet figures (cost " +
                          std::to_string(annealer.remainingCost()) + ")";
        return outcome;
    }

    outcome.draws = annealer.contents();
    for (int i = 0; i < drawTotal; ++i)
        if (movable[i])
            std::sort(outcome.draws[i].begin(), outcome.draws[i].end());
    scrambleStoredOrder(outcome.draws);
    return outcome;
}

} // namespace lotto
