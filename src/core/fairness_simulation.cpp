/*
 * Simulates fair histories and reduces each to two Pearson statistics, one over the number counts
 * and one over the pair counts. simulateFairHistories splits the histories among threads; each
 * history shuffles a deck with its own random stream, tallies its draws and writes to its own slot
 * of the result. The threads otherwise share only a read-only table of pair indices, which is
 * built before they start, so no lock is needed.
 */
#include "fairness_simulation.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <thread>

namespace lotto {

namespace {

// SplitMix64: small, fast, and good enough to stand for a fair draw; a history's stream starts
// from its seed and index mixed through it, so that neighbouring histories share nothing.
class RandomStream
{
public:
    explicit RandomStream(std::uint64_t seed) : state(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state;
};

using PairTable = std::array<std::array<std::uint16_t, highestNumber>, highestNumber>;

// Spares the inner loop the arithmetic of pairIndex. The table is indexed from 0, pairIndex counts
// from 1, and the diagonal is never read because a draw holds different numbers.
PairTable pairTable()
{
    PairTable table{};
    for (int a = 0; a < highestNumber; ++a)
        for (int b = 0; b < highestNumber; ++b)
            if (a != b)
                table[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] =
                    static_cast<std::uint16_t>(pairIndex(a + 1, b + 1));
    return table;
}

// A uniform whole number below `range`, from 32 random bits by Lemire's multiply and shift,
// with the rejection that makes it exactly uniform.
std::uint32_t below(RandomStream& random, std::uint32_t range)
{
    while (true) {
        const std::uint64_t product = (random.next() >> 32) * range;
        const auto low = static_cast<std::uint32_t>(product);
        // The last term is 2^32 mod range, computed in 32 bits. For 48 it is 16, so a low half
        // below 16 is drawn again; the first comparison avoids the slow remainder in nearly all
        // cases.
        if (low >= range || low >= (0u - range) % range)
            return static_cast<std::uint32_t>(product >> 32);
    }
}

// Six different numbers 0..47 into the front of `deck`, by a partial shuffle.
void drawSix(RandomStream& random, std::array<std::uint8_t, highestNumber>& deck)
{
    // The deck is not reset between draws: it stays a permutation of 0..47, and from any order the
    // shuffle is equally fair.
    for (int i = 0; i < numbersPerDraw; ++i) {
        const auto j = static_cast<std::size_t>(i) +
                       below(random, static_cast<std::uint32_t>(highestNumber - i));
        std::swap(deck[static_cast<std::size_t>(i)], deck[j]);
    }
}

void simulateOne(int draws, std::uint64_t seed, const PairTable& pairs, double& numberStatistic,
                 double& pairStatistic)
{
    RandomStream random(RandomStream(seed).next());
    std::array<std::uint8_t, highestNumber> deck;
    std::iota(deck.begin(), deck.end(), std::uint8_t{0});
    std::array<int, highestNumber> numberCounts{};
    std::array<int, pairCount> pairCounts{};
    for (int draw = 0; draw < draws; ++draw) {
        drawSix(random, deck);
        for (int i = 0; i < numbersPerDraw; ++i) {
            const std::size_t a = deck[static_cast<std::size_t>(i)];
            ++numberCounts[a];
            for (int j = i + 1; j < numbersPerDraw; ++j)
                ++pairCounts[pairs[a][deck[static_cast<std::size_t>(j)]]];
        }
    }
    // 800 draws expect 100 of each number and about 10.64 of each pair. Zero draws would divide by
    // zero, so `draws` must be positive.
    numberStatistic = equalCellStatistic(numberCounts, draws * 6.0 / highestNumber);
    pairStatistic = equalCellStatistic(pairCounts, draws * 15.0 / pairCount);
}

} // namespace

// (2,3) gives 1 * 94 / 2 + 0 = 47, right after the 47 pairs of number 1; (47,48) gives 1127, the
// last index.
int pairIndex(int a, int b)
{
    if (a > b)
        std::swap(a, b);
    // The pairs of the smaller numbers before a, then a's own.
    return (a - 1) * (2 * highestNumber - a) / 2 + (b - a - 1);
}

double equalCellStatistic(std::span<const int> counts, double expected)
{
    double sum = 0;
    for (int count : counts)
        sum += (count - expected) * (count - expected);
    return sum / expected;
}

SimulatedStatistics simulateFairHistories(int draws, int histories, std::uint64_t seed, int threads)
{
    // Full size from the start, so no vector moves while threads write to it.
    SimulatedStatistics result{std::vector<double>(static_cast<std::size_t>(histories)),
                               std::vector<double>(static_cast<std::size_t>(histories))};
    if (threads <= 0)
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::max(1, std::min(threads, histories));
    const PairTable pairs = pairTable();
    // Worker t takes histories t, t + threads, and so on, so `threads` must not change from here
    // on.
    const auto work = [&](int first) {
        for (int h = first; h < histories; h += threads)
            simulateOne(draws, seed ^ (static_cast<std::uint64_t>(h) * 0xd1b54a32d192ed03ULL),
                        pairs, result.numbers[static_cast<std::size_t>(h)],
                        result.pairs[static_cast<std::size_t>(h)]);
    };
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(work, t);
    // The calling thread does the first share itself. The joins must precede the return, as the
    // workers hold references to locals.
    work(0);
    for (std::thread& worker : workers)
        worker.join();
    return result;
}

} // namespace lotto
