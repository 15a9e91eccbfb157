#include "program.h"

#include "app/draw_store_location.h"
#include "app/main_window.h"
#include "app/platform_choice.h"
#include "app/problem_message.h"
#include "app/single_instance.h"
#include "app/surface_canvas.h"
#include "data/draw_csv.h"
#include "program_window_kinds.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <unistd.h>

namespace lotto {
namespace {

// The signals that ask the program to end (logout, shutdown, a closed terminal, Ctrl+C). They
// end it as "Exit Program" does, so that the saved draws are closed in order; the handler only
// notes the signal and wakes the user-interface loop through a pipe.
constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT};
int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t endingSignal = 0;

void noteEndingSignal(int signal)
{
    endingSignal = signal;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

void catchEndingSignals()
{
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action
    {
    };
    action.sa_handler = noteEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : endingSignals)
        ::sigaction(signal, &action, nullptr);
}

// Ends the process by the signal that asked for it, now that everything is closed, so that
// whoever sent it sees the program end by it.
void endBySignalWhenAsked()
{
    if (endingSignal == 0)
        return;
    const int signal = endingSignal;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The window system ends the process with exit() when its connection is lost (the X server
// went away), from inside the user-interface loop: no destructor of main's runs then. The saved
// draws are closed from an exit handler instead, so that they are left in order on that road
// too.
SavedDraws* savedDrawsOpen = nullptr;

void closeSavedDrawsAtExit()
{
    if (savedDrawsOpen)
        *savedDrawsOpen = SavedDraws();
    savedDrawsOpen = nullptr;
}

// Closes the saved draws at exit() while it lives.
class SavedDrawsClosedAtExit
{
public:
    explicit SavedDrawsClosedAtExit(SavedDraws& savedDraws)
    {
        static const bool registered = std::atexit(closeSavedDrawsAtExit) == 0;
        if (registered)
            savedDrawsOpen = &savedDraws;
    }
    ~SavedDrawsClosedAtExit() { savedDrawsOpen = nullptr; }
    SavedDrawsClosedAtExit(const SavedDrawsClosedAtExit&) = delete;
    SavedDrawsClosedAtExit& operator=(const SavedDrawsClosedAtExit&) = delete;
};

// Why the program cannot start, when another process holds its store.
QString cannotStartMessage(const SingleInstance& instance)
{
    if (instance.outcome() == SingleInstance::Outcome::storeBusy) {
        const std::string& command = instance.busyCommand();
        const QString who =
            command.empty() ? QString("Another command")
                            : "Another command (lotto648 " + QString::fromStdString(command) + ")";
        return who + " is saving to the saved draws in " + displayedPath(drawStoreFolder()) +
               ". Start the program again when it has finished.";
    }
    return QString::fromStdString(instance.problem());
}

// A line on standard error: the folder's name may hold any bytes, and none of them reaches the
// terminal unescaped.
void sayOnStandardError(const char* what, const QString& message)
{
    const std::string shown =
        printableText(message.toStdString(), std::numeric_limits<std::size_t>::max());
    std::fprintf(stderr, "lotto648: %s: %s\n", what, shown.c_str());
    std::fflush(stderr);
}

// Says on standard error and on screen why the program cannot start, and waits until the user
// has read it.
int refuseToStart(const SingleInstance& instance)
{
    const QString message = cannotStartMessage(instance);
    sayOnStandardError("the program cannot start", message);
    showProblem(nullptr, "Marvane 'Lotto 6/48' Analyzer Cannot Start", message);
    QApplication::exec();
    return 1;
}

// The saved draws of this start: with no folder that can be written, the analyses go on over
// what can be read, saving is off, and the user is told so once.
void loadOrReadOnly(ProgramState& state, const SingleInstance& instance)
{
    if (instance.isFirst()) {
        loadSavedDraws(state, drawStorePath());
        return;
    }
    // The entry window puts "Saving is off." before it at every save.
    const std::string reason =
        instance.problem() +
        ". The program shows every analysis of the draws it has, and saves nothing this time.";
    state.savedDraws = SavedDraws::withoutSaving(drawStorePath(), state.history, reason);
    sayOnStandardError("saving is off", QString::fromStdString(instance.problem()));
}

void reportLoading(const ProgramState& state, const SingleInstance& instance, QWidget* window)
{
    if (instance.isFirst())
        reportStoreProblem(state, window);
    else
        showProblem(window, "Saving Is Off", QString::fromStdString(state.savedDraws.problem()));
}

int runWindows(SingleInstance& instance, const std::function<void(MainWindow&)>& afterFirstPaint)
{
    QApplication::setFont(programFont());
    ProgramWindowKinds kinds;
    ProgramState state;
    state.history = builtInHistory();
    loadOrReadOnly(state, instance);
    const SavedDrawsClosedAtExit closedAtExit(state.savedDraws);
    state.kinds = &kinds;
    MainWindow window(state);
    window.show();
    reportLoading(state, instance, &window);
    instance.onAnotherStart([&window] { window.bringInnermostToFront(); });
    if (afterFirstPaint)
        QTimer::singleShot(0, &window, [&] { afterFirstPaint(window); });
    QApplication::exec();
    return 0;
}

} // namespace

int runProgram(int argc, char** argv, const std::function<void(MainWindow&)>& afterFirstPaint)
{
    catchEndingSignals();
    choosePlatform();
    std::optional<QApplication> app;
    {
        const DisplayStartGuard noDisplayEndsHere;
        app.emplace(argc, argv);
    }
    QApplication::setApplicationName("lotto648");
    QApplication::setDesktopFileName("lotto648");
    QSocketNotifier ending(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&ending, &QSocketNotifier::activated, &ending, [] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        // Not quit(): that asks the windows first, and an analysis window's owner refuses.
        QCoreApplication::exit(0);
    });

    int exitCode = 0;
    {
        SingleInstance instance;
        if (instance.programRunning())
            return 0;
        const bool savingOff = instance.outcome() == SingleInstance::Outcome::unwritable;
        exitCode = instance.isFirst() || savingOff ? runWindows(instance, afterFirstPaint)
                                                   : refuseToStart(instance);
    }
    endBySignalWhenAsked();
    return exitCode;
}

} // namespace lotto
