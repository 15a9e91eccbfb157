#include "random_pick.h"

#include "text_format.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace lotto {

void pickRandomNumbers(RandomPicks& picks)
{
    // Nanosecond ticks differ between two presses in the same second, so no two sets share a
    // seed. The seed sequence spreads the clock's bits over the whole generator state.
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seed{static_cast<unsigned>(ticks), static_cast<unsigned>(ticks >> 32)};
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> candidate(0, 47);
    for (std::size_t i = 0; i < picks.size(); ++i) {
        int number = 0;
        do {
            number = candidate(generator) + 1;
        } while (std::find(picks.begin(), picks.begin() + static_cast<std::ptrdiff_t>(i), number) !=
                 picks.begin() + static_cast<std::ptrdiff_t>(i));
        picks[i] = static_cast<std::uint8_t>(number);
    }
}

ViewDescription describeRandomGenerator(const DescribedView& view)
{
    ViewDescription description;
    RandomPicks sorted = view.picks;
    std::sort(sorted.begin(), sorted.end());
    description.facts.push_back("Random numbers: " + numbersText(sorted));
    return description;
}

} // namespace lotto
