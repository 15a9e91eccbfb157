#pragma once

#include "random_picks.h"
#include "view_description.h"

namespace lotto {

// Fills `picks` with six distinct numbers 1..48 in the order drawn. The generator is seeded
// afresh from a high-resolution clock before each set; a candidate equal to an earlier number
// of the set is drawn again.
void pickRandomNumbers(RandomPicks& picks);

// The random generator for a screen reader: the numbers of the pick, in ascending order.
ViewDescription describeRandomGenerator(const DescribedView& view);

} // namespace lotto
