#pragma once

// The cross-check of a generated history: parses the CSV text exactly as it will be written and
// recomputes, with code of its own, every figure that the program shows for its built-in
// history on the first start (quoted draws, the frequency, regression, conjunction and overdue
// charts, the skipping table, the frequency chart's counts), plus a few signs that the history
// reads like a real one. It does not build or change a history.

#include <string>
#include <string_view>
#include <vector>

namespace lotto {

// One text per figure that does not hold, naming the figure, the expected and the actual value.
// Empty when every figure holds.
std::vector<std::string> checkFigures(std::string_view csvText);

} // namespace lotto
