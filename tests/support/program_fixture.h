#pragma once

#include "app/main_window.h"
#include "app/program_state.h"
#include "app/recording_canvas.h"
#include "program/program_window_kinds.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace lotto::testing {

// A running program on the offscreen platform: the built-in history (or another one), the real
// window kinds and a shown main window. Windows are driven through their real buttons, menu
// actions and client-area clicks.
class ProgramFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Replaces the history and rebuilds the main window around it.
    void restartWith(DrawHistory history);

    ProgramWindow& innermost() const { return *state.openWindows.innermost(); }
    // The open windows, outermost first.
    std::vector<ProgramWindow*> openWindows() const
    {
        return {state.openWindows.begin(), state.openWindows.end()};
    }
    SessionState& session() { return state.session; }

    // Clicks the button of `id` in the innermost window (fails the test if it has none) and
    // lets deferred repaints and deletions run.
    void click(int buttonId);
    // Clicks the button of `id` in `window`.
    void click(ProgramWindow& window, int buttonId);
    // Triggers the menu action of `id` in the innermost window; false when it has no such
    // item or the item is greyed.
    bool chooseMenu(int itemId);
    bool chooseMenu(ProgramWindow& window, int itemId);
    // A left-button press at client coordinates of the innermost window.
    void clickClient(int x, int y);
    // Runs posted repaints and deferred deletions.
    void settle();
    // Records every drawing call the innermost window makes from now on.
    RecordingCanvas& record();

    ProgramWindowKinds kinds;
    ProgramState state;
    std::unique_ptr<MainWindow> mainWindow;
    RecordingCanvas recorder;
};

// A running program whose saves go to a store in a folder of the test's own, made empty for each
// test and removed after it.
class StoredProgramFixture : public ProgramFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts again over the built-in history and the store, as the program does; returns the
    // problem the store was read with, empty when there was none.
    std::string restartWithStore();

    std::filesystem::path storeFolder;
    std::string storePath;
};

} // namespace lotto::testing
