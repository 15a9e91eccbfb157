// Writes the program's built-in draw history, resources/draws.csv. The history is built by a
// seeded search, so the same file comes out on every run; it is written only when every figure
// that the program shows for it on the first start has been recomputed from the file's text and
// holds.

#include "figure_checks.h"
#include "history_search.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace lotto {
namespace {

std::string csvText(const DrawList& draws)
{
    using namespace std::chrono;
    const sys_days firstDraw{year{1990} / May / day{5}};
    std::string text = "date,n1,n2,n3,n4,n5,n6\n";
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const year_month_day date{firstDraw + days{7 * static_cast<int>(i)}};
        char line[64];
        const DrawNumbers& d = draws[i];
        std::snprintf(line, sizeof line, "%04d-%02u-%02u,%d,%d,%d,%d,%d,%d\n",
                      static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                      static_cast<unsigned>(date.day()), d[0], d[1], d[2], d[3], d[4], d[5]);
        text += line;
    }
    return text;
}

} // namespace
} // namespace lotto

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: draw_generator OUTPUT.csv\n";
        return 2;
    }
    const lotto::SearchOutcome outcome = lotto::searchHistory();
    if (!outcome.failure.empty()) {
        std::cerr << "draw_generator: " << outcome.failure << "; nothing written\n";
        return 1;
    }
    const std::string text = lotto::csvText(outcome.draws);
    const std::vector<std::string> failures = lotto::checkFigures(text);
    if (!failures.empty()) {
        for (const std::string& failure : failures)
            std::cerr << "draw_generator: figure fails: " << failure << '\n';
        std::cerr << "draw_generator: nothing written\n";
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "draw_generator: cannot write " << argv[1] << '\n';
        return 1;
    }
    std::cout << "draw_generator: every figure holds; wrote " << outcome.draws.size()
              << " draws to " << argv[1] << " after " << outcome.moves << " search moves\n";
    return 0;
}
