// Times whole processes in rounds: each round runs every command once, in the order given, so
// that a machine whose speed drifts over a run slows all of them alike and their ratios hold.
// (Timing each command's runs one block after the other, as most tools do, lets a drift of the
// machine's speed between the blocks pass for a difference between the commands.)
//   rounds RUNS -n NAME PROGRAM [ARG...] [-n NAME PROGRAM [ARG...]]...
// Three rounds run first untimed. Prints one line per name, "NAME<TAB>median ms<TAB>runs"; two
// commands of one name are one set of runs (two adds that each undo the other's numbers, say).
// Standard output of the commands goes to /dev/null. Exits 2 when a command fails.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Command
{
    std::string name;
    std::vector<char*> arguments; // ends with a null pointer
};

// The commands from the arguments after RUNS; empty when they are not of the usage's form.
std::vector<Command> commandsOf(int argc, char** argv)
{
    std::vector<Command> commands;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "-n") == 0 && i + 2 < argc) {
            commands.push_back({argv[i + 1], {}});
            ++i;
        } else if (!commands.empty()) {
            commands.back().arguments.push_back(argv[i]);
        } else {
            return {};
        }
    }
    for (Command& command : commands) {
        if (command.arguments.empty())
            return {};
        command.arguments.push_back(nullptr);
    }
    return commands;
}

// The wall time of one run in milliseconds, or a negative number when it failed.
double timedRun(const Command& command, const posix_spawn_file_actions_t& actions)
{
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, command.arguments[0], &actions, nullptr,
                                       command.arguments.data(), environ)) {
        std::fprintf(stderr, "rounds: %s: %s\n", command.arguments[0], std::strerror(error));
        return -1;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "rounds: %s (%s) failed\n", command.name.c_str(),
                     command.arguments[0]);
        return -1;
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 0;
    const std::vector<Command> commands = commandsOf(argc, argv);
    if (runs <= 0 || commands.empty()) {
        std::fprintf(stderr, "usage: rounds RUNS -n NAME PROGRAM [ARG...] [-n NAME ...]...\n");
        return 2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);

    constexpr int warmUp = 3;
    std::map<std::string, std::vector<double>> times;
    std::vector<std::string> order;
    for (const Command& command : commands)
        if (std::find(order.begin(), order.end(), command.name) == order.end())
            order.push_back(command.name);
    for (int round = -warmUp; round < runs; ++round) {
        for (const Command& command : commands) {
            const double time = timedRun(command, actions);
            if (time < 0)
                return 2;
            if (round >= 0)
                times[command.name].push_back(time);
        }
    }
    for (const std::string& name : order) {
        std::vector<double>& set = times[name];
        std::sort(set.begin(), set.end());
        const std::size_t middle = set.size() / 2;
        const double median =
            set.size() % 2 == 1 ? set[middle] : (set[middle - 1] + set[middle]) / 2;
        std::printf("%s\t%.3f\t%zu\n", name.c_str(), median, set.size());
    }
    return 0;
}
