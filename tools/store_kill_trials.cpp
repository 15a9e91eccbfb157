// Kills a process that saves draws, again and again, and counts what the store lost:
//   store_kill_trials [trials] [folder] [store of the first schema]
// Prints the trials run, the saves acknowledged, the saves lost and the stores damaged; exits 1
// when anything was lost or damaged. Given a store of the first schema (such as
// tests/data/fixtures/version1.sqlite), as many trials again kill a process that migrates a copy
// of it.

#include "data/store_kill_trial.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    const int trials = argc > 1 ? std::atoi(argv[1]) : 1000;
    std::string folder;
    if (argc > 2) {
        folder = argv[2];
        fs::create_directories(folder);
    } else {
        std::string pattern = (fs::temp_directory_path() / "store-kill-trials-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            return 2;
        }
        folder = pattern;
    }
    const std::string path = (fs::path(folder) / "draws.sqlite").string();
    if (fs::exists(path)) {
        std::fprintf(stderr, "%s already holds a store\n", path.c_str());
        return 2;
    }
    auto totals = lotto::killtrial::run(path, trials, std::random_device{}());
    if (argc > 3) {
        const auto migrated =
            lotto::killtrial::runMigration(folder, argv[3], trials, std::random_device{}());
        totals.trials += migrated.trials;
        totals.acknowledged += migrated.acknowledged;
        totals.lost += migrated.lost;
        totals.damaged += migrated.damaged;
        std::printf("migration trials: %d, of which %d left the first schema whole\n",
                    migrated.trials, migrated.leftUnmigrated);
        totals.failures.insert(totals.failures.end(), migrated.failures.begin(),
                               migrated.failures.end());
    }
    std::printf("trials: %d\nsaves acknowledged: %ld\nsaves lost: %d\nstores damaged: %d\n",
                totals.trials, totals.acknowledged, totals.lost, totals.damaged);
    for (const std::string& failure : totals.failures)
        std::printf("  %s\n", failure.c_str());
    if (argc <= 2)
        fs::remove_all(folder);
    return totals.lost == 0 && totals.damaged == 0 ? 0 : 1;
}
