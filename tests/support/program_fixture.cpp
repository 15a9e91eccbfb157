/*
 * Starts, drives and tears down an in-process program for window tests. Both set-up and restart
 * lead to restartWith, which builds a fresh main window over the shared state. The clicking and
 * menu functions then act on a window and call settle, so that a test reads the state after posted
 * work has run.
 */
#include "program_fixture.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

namespace lotto::testing {

void ProgramFixture::SetUp()
{
    restartWith(builtInHistory());
}

void ProgramFixture::TearDown()
{
    mainWindow.reset();
    settle();
}

void StoredProgramFixture::SetUp()
{
    ProgramFixture::SetUp();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "program-store-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in pattern itself, so it needs a writable
    // buffer.
    storeFolder = ::mkdtemp(pattern.data());
    storePath = (storeFolder / "draws.sqlite").string();
}

void StoredProgramFixture::TearDown()
{
    ProgramFixture::TearDown();
    std::filesystem::remove_all(storeFolder);
}

std::string StoredProgramFixture::restartWithStore()
{
    DrawHistory history = builtInHistory();
    SavedDraws saved = SavedDraws::load(storePath, history);
    std::string problem = saved.problem();
    restartWith(std::move(history));
    // Assigned after restartWith, which replaces the whole state and would discard saved draws set
    // earlier.
    state.savedDraws = std::move(saved);
    return problem;
}

void ProgramFixture::restartWith(DrawHistory history)
{
    // The old window and its pending deletions go first, because the state it was built over is
    // replaced below.
    mainWindow.reset();
    settle();
    state = ProgramState{};
    state.history = std::move(history);
    state.kinds = &kinds;
    mainWindow = std::make_unique<MainWindow>(state);
    mainWindow->show();
    settle();
}

void ProgramFixture::click(int buttonId)
{
    click(innermost(), buttonId);
}

void ProgramFixture::click(ProgramWindow& window, int buttonId)
{
    QPushButton* button = window.button(buttonId);
    ASSERT_NE(button, nullptr) << "no button " << buttonId;
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

bool ProgramFixture::chooseMenu(int itemId)
{
    return chooseMenu(innermost(), itemId);
}

bool ProgramFixture::chooseMenu(ProgramWindow& window, int itemId)
{
    QAction* action = window.menuItem(itemId);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    settle();
    return true;
}

void ProgramFixture::clickClient(int x, int y)
{
    QTest::mouseClick(innermost().clientArea(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    settle();
}

void ProgramFixture::settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Qt keeps deleteLater objects waiting while no event loop runs, so they are asked for by
    // type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

RecordingCanvas& ProgramFixture::record()
{
    recorder.clear();
    innermost().setRecorder(&recorder);
    return recorder;
}

} // namespace lotto::testing
