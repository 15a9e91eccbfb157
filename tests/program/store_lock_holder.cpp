// Holds the store's lock in FOLDER as a command that is saving does, until it is ended: for the
// start-up fault tests, which need a writer that stays. With COMMAND, it names itself so.
#include "data/store_lock.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fputs("usage: store_lock_holder FOLDER [COMMAND]\n", stderr);
        return 2;
    }
    lotto::StoreLock lock(argv[1], lotto::StoreLock::Holder::command);
    if (argc == 3)
        lock.name(argv[2]);
    if (!lock.held()) {
        std::fprintf(stderr, "store_lock_holder: the lock is taken: %s\n", lock.problem().c_str());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    ::pause();
    return 0;
}
