// A long random walk over every window: buttons, menu items, client-area clicks, commands sent
// to any open window and dialogs opened and closed. After every step the shared state must
// still describe the windows that are really open.
#include "core/window_kind_table.h"
#include "support/program_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>

namespace lotto {
namespace {

// Saves go into a store in a folder of the walk's own, read again at every restart.
class RandomWalkTest : public testing::StoredProgramFixture
{
protected:
    std::mt19937 random{20261222};

    void SetUp() override
    {
        StoredProgramFixture::SetUp();
        restartWithStore();
    }

    void restartWithStore()
    {
        const std::string problem = StoredProgramFixture::restartWithStore();
        ASSERT_TRUE(problem.empty()) << problem;
    }

    // What a save can change: the draw count and the RecentTable.
    std::vector<Draw> saveableState() const
    {
        std::vector<Draw> rows{Draw{{static_cast<std::uint8_t>(state.history.drawCount() % 256),
                                     static_cast<std::uint8_t>(state.history.drawCount() / 256)}}};
        for (int row = 1; row <= DrawHistory::newDrawRow; ++row)
            rows.push_back(state.history.recentRow(row));
        return rows;
    }

    // A fresh read of the store over the built-in history must be the history in memory.
    std::string storeDiffersFromMemory() const
    {
        DrawHistory fresh = builtInHistory();
        // Before the first save there is no file.
        if (std::filesystem::exists(storePath)) {
            DrawStore::Opened opened = DrawStore::openReadOnly(storePath);
            if (!opened.store)
                return "the store does not open: " + opened.error;
            const DrawStore::Read read = opened.store->readWeeks();
            if (!read.ok())
                return "the store does not read: " + read.error;
            if (auto problem = applyStoredWeeks(fresh, read.weeks))
                return "the stored weeks do not fit: " + *problem;
        }
        if (fresh.drawCount() != state.history.drawCount())
            return "the store holds " + std::to_string(fresh.drawCount()) + " draws, memory " +
                   std::to_string(state.history.drawCount());
        for (int i = 0; i < fresh.drawCount(); ++i)
            if (fresh.drawAt(i) != state.history.drawAt(i))
                return "draw " + std::to_string(i) + " differs";
        return {};
    }

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    ProgramWindow& someOpenWindow()
    {
        // Mostly the innermost window, which the user sees; sometimes one beneath it.
        if (below(5) > 0)
            return innermost();
        return *state.openWindows[static_cast<std::size_t>(
            below(static_cast<int>(state.openWindows.size())))];
    }

    void clickSomeButton()
    {
        const auto buttons =
            someOpenWindow().clientArea()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
        if (!buttons.isEmpty())
            buttons[below(static_cast<int>(buttons.size()))]->click();
    }

    void chooseSomeMenuItem()
    {
        QList<QAction*> items;
        std::function<void(const QList<QAction*>&)> collect = [&](const QList<QAction*>& actions) {
            for (QAction* action : actions) {
                if (action->menu())
                    collect(action->menu()->actions());
                else if (!action->isSeparator()) // the gap before Help is no item
                    items.push_back(action);
            }
        };
        collect(someOpenWindow().menu()->actions());
        if (!items.isEmpty())
            items[below(static_cast<int>(items.size()))]->trigger();
    }

    void sendSomeCommand()
    {
        static const std::vector<int> ids = [] {
            std::vector<int> all = {12,   1000, 1001,  1002,  1003,  1004,  1005, 1006, 1007,
                                    1008, 1009, 1013,  1015,  1016,  1017,  1019, 1020, 1021,
                                    1022, 1023, 1024,  1025,  1026,  1131,  1132, 1151, 1152,
                                    1161, 1162, 11115, 11116, 11117, 11118, 0,    -1,   99999};
            for (int id = 101; id <= 106; ++id)
                all.push_back(id);
            for (int id = 109; id <= 118; ++id)
                all.push_back(id);
            for (int id : {301, 302, 303, 304, 401, 402, 403, 404, 601, 624, 648, 717, 721})
                all.push_back(id);
            return all;
        }();
        // "Exit Program" is left to the buttons: ending the program ends the walk.
        someOpenWindow().command(
            ids[static_cast<std::size_t>(below(static_cast<int>(ids.size())))]);
    }

    void clickSomewhere()
    {
        ProgramWindow& window = innermost();
        // In the draw entry window most clicks go to the number grid, so that the walk enters
        // draws that differ from the stored ones and saves them.
        if (window.kind() == ViewKind::drawEntry && below(4) > 0)
            window.leftButtonDown(40 + below(290), 140 + below(275));
        else
            window.leftButtonDown(below(660) - 10, below(460) - 10);
    }

    // One step of the walk: a button, a menu item, a click in the client area, a command or the
    // closing of the dialogs, chosen at random, and the events it caused handled.
    void takeSomeStep()
    {
        const int action = below(20);
        if (action < 7)
            clickSomeButton();
        else if (action < 12)
            chooseSomeMenuItem();
        else if (action < 15)
            clickSomewhere();
        else if (action < 18)
            sendSomeCommand();
        else
            closeDialogs();
        settle();
    }

    void closeDialogs()
    {
        while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            switch (below(3)) {
            case 0:
                dialog->accept();
                break;
            case 1: {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(dialog, &escape);
                if (dialog->isVisible())
                    dialog->reject();
                break;
            }
            default:
                dialog->close();
                break;
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Returns a description of what is wrong, or an empty string.
    std::string invariantsBroken(const std::vector<QPointer<ProgramWindow>>& seen)
    {
        const int active = static_cast<int>(session().activeView);
        if (active < 0 || active > 13)
            return "activeView out of range";
        if (state.openWindows.empty() || state.openWindows.front() != mainWindow.get())
            return "the main window is not the outermost window";
        if (state.openWindows.size() > 3)
            return "more than two analysis windows";
        if (state.openWindows.innermost()->kind() != session().activeView)
            return "activeView does not name the innermost window";
        if (state.openWindows.size() == 3 && !isSecondLevel(session().activeView))
            return "two analysis windows without a second-level one";
        if (session().testedNumber < 1 || session().testedNumber > 48)
            return "testedNumber out of range";
        if (session().period < 1 || session().period > 6)
            return "period out of range";
        for (const auto& window : seen) {
            const bool open = std::find(state.openWindows.begin(), state.openWindows.end(),
                                        window.data()) != state.openWindows.end();
            if (!window.isNull() && !open)
                return "a closed window was not destroyed";
        }
        return {};
    }
};

TEST_F(RandomWalkTest, StateAlwaysDescribesTheOpenWindows)
{
    constexpr int steps = 100000;
    std::vector<QPointer<ProgramWindow>> seen;
    std::set<int> visited; // the walk reaches every window kind
    int dialogs = 0;
    int changingSaves = 0;
    std::vector<Draw> before = saveableState();
    for (int step = 0; step < steps; ++step) {
        const bool entryWasOpen = session().activeView == ViewKind::drawEntry;
        takeSomeStep();

        if (!mainWindow->isVisible()) {
            // "Exit Program" was pressed with no analysis window open: start again.
            ASSERT_EQ(session().activeView, ViewKind::none) << "step " << step;
            restartWithStore();
            seen.clear();
            before = saveableState();
            continue;
        }
        // Only the entry window saves; after every step it was open in, the store is read.
        if (entryWasOpen) {
            const std::string differs = storeDiffersFromMemory();
            ASSERT_TRUE(differs.empty()) << "step " << step << ": " << differs;
            if (std::vector<Draw> now = saveableState(); now != before) {
                ++changingSaves;
                before = std::move(now);
            }
        }
        for (ProgramWindow* window : state.openWindows)
            if (std::find(seen.begin(), seen.end(), window) == seen.end())
                seen.emplace_back(window);
        std::erase_if(seen, [](const auto& window) { return window.isNull(); });
        visited.insert(static_cast<int>(session().activeView));
        dialogs += QApplication::activeModalWidget() != nullptr;
        const std::string broken = invariantsBroken(seen);
        ASSERT_TRUE(broken.empty()) << "step " << step << ": " << broken;
    }
    closeDialogs();
    EXPECT_EQ(visited.size(), 14u);
    EXPECT_GT(dialogs, 100);
    // The walk saved a draw that changed the history, not only draws saved as they were.
    EXPECT_GT(changingSaves, 0);
}

// Every window driven at the largest history the calendar can date (4 681 draws), where the
// entry selection has no week after the latest draw to offer.
TEST_F(RandomWalkTest, TheLargestHistoryHoldsInEveryWindow)
{
    {
        std::vector<StoredWeek> weeks;
        for (int week = builtInHistory().drawCount(); week < DrawHistory::maximumDrawCount();
             ++week)
            weeks.push_back(
                {week, Draw{{1, 2, 3, 4, 5, static_cast<std::uint8_t>(6 + week % 43)}}});
        DrawStore::Opened opened = DrawStore::openForWriting(storePath);
        ASSERT_TRUE(opened.store) << opened.error;
        ASSERT_EQ(opened.store->saveWeeks(weeks), std::nullopt);
    }
    restartWithStore();
    ASSERT_EQ(state.history.drawCount(), DrawHistory::maximumDrawCount());
    std::set<int> visited;
    for (int step = 0; step < 30000; ++step) {
        takeSomeStep();
        if (!mainWindow->isVisible())
            restartWithStore();
        visited.insert(static_cast<int>(session().activeView));
        const std::string broken = invariantsBroken({});
        ASSERT_TRUE(broken.empty()) << "step " << step << ": " << broken;
        ASSERT_EQ(state.history.drawCount(), DrawHistory::maximumDrawCount()) << "step " << step;
    }
    closeDialogs();
    EXPECT_EQ(visited.size(), 14u);
    const std::string differs = storeDiffersFromMemory();
    EXPECT_TRUE(differs.empty()) << differs;
}

} // namespace
} // namespace lotto
