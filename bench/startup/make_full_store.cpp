// Writes a store of saved draws that fills the archive up to the calendar's last week (4681
// draws with the built-in ones), for measuring the start-up with the largest store there can be.
//   make_full_store <path of the store>
#include "data/draw_calendar.h"
#include "data/draw_store.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <path of the store>\n", argv[0]);
        return 2;
    }
    using namespace lotto;
    std::vector<StoredWeek> weeks;
    for (int week = builtInHistory().drawCount(); week <= DrawCalendar::lastCalendarIndex();
         ++week) {
        Draw draw;
        for (int i = 0; i < numbersPerDraw; ++i)
            draw.numbers[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(8 * i + (week * 5) % 8 + 1);
        weeks.push_back({week, draw});
    }
    DrawStore::Opened opened = DrawStore::openForWriting(argv[1]);
    if (!opened.store) {
        std::fprintf(stderr, "%s: %s\n", argv[1], opened.error.c_str());
        return 1;
    }
    if (auto failed = opened.store->saveWeeks(weeks)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], failed->c_str());
        return 1;
    }
    return 0;
}
