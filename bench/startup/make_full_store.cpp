// Writes a store of saved draws that fills the archive up to the calendar's last week (4681
// draws with the built-in ones), for measuring the start-up with the largest store there can be.
// With a number of versions, corrections of the weeks from the first one on follow, one
// transaction per pass over the weeks, until the store holds that many versions.
//   make_full_store <path of the store> [versions]
#include "data/draw_calendar.h"
#include "data/draw_store.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <path of the store> [versions]\n", argv[0]);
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
    long long left = argc == 3 ? std::atoll(argv[2]) - static_cast<long long>(weeks.size()) : 0;
    for (int pass = 1; left > 0; ++pass) {
        std::vector<StoredWeek> corrections;
        for (int week = 0; week <= DrawCalendar::lastCalendarIndex() && left > 0; ++week, --left) {
            Draw draw;
            for (int i = 0; i < numbersPerDraw; ++i)
                draw.numbers[static_cast<std::size_t>(i)] =
                    static_cast<std::uint8_t>(8 * i + (week * 5 + pass) % 8 + 1);
            corrections.push_back({week, draw});
        }
        if (auto failed = opened.store->saveWeeks(corrections)) {
            std::fprintf(stderr, "%s: %s\n", argv[1], failed->c_str());
            return 1;
        }
    }
    return 0;
}
