#include "program.h"

#include "app/draw_store_location.h"
#include "app/main_window.h"
#include "app/platform_choice.h"
#include "app/single_instance.h"
#include "app/surface_canvas.h"
#include "program_window_kinds.h"

#include <QApplication>
#include <QTimer>

namespace lotto {

int runProgram(int argc, char** argv, const std::function<void(MainWindow&)>& afterFirstPaint)
{
    choosePlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName("lotto648");
    QApplication::setDesktopFileName("lotto648");

    SingleInstance instance;
    if (!instance.isFirst())
        return 0;

    QApplication::setFont(programFont());
    ProgramWindowKinds kinds;
    ProgramState state;
    state.history = builtInHistory();
    createDrawStoreFolder();
    loadSavedDraws(state, drawStorePath());
    state.kinds = &kinds;
    MainWindow window(state);
    window.show();
    reportStoreProblem(state, &window);
    instance.onAnotherStart([&window] { window.bringInnermostToFront(); });
    if (afterFirstPaint)
        QTimer::singleShot(0, &window, [&] { afterFirstPaint(window); });
    QApplication::exec();
    return 0;
}

} // namespace lotto
