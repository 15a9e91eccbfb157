// The main window: its buttons and menu, the state its construction prepares, and ending the
// program.
#include "core/command_ids.h"
#include "support/canvas_assert.h"
#include "support/program_fixture.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <set>

namespace lotto {
namespace {

using testing::ProgramFixture;
using MainWindowTest = ProgramFixture;

// One row of the table that the button test walks by index and the blocked-click test walks by id.
struct ExpectedButton
{
    int id;
    const char* caption;
    // Position and size within the button's parent, as QWidget::geometry() reports them: x, y,
    // width, height.
    QRect geometry;
};

// Rows stand in the order in which the buttons are created, not in id order: 1008 and 1007 come
// before 1006. The left column moves 20 right and 35 down per row, the right column 20 left and 35
// down, so the fifth rows sit at x 90 and x 319. Moving a row here breaks the index-based
// comparison below.
const ExpectedButton mainButtons[] = {
    {1000, "Frequency Analyses", {10, 260, 229, 35}},
    {1001, "Regression Analyses", {30, 295, 229, 35}},
    {1002, "Conjunction Analyses", {50, 330, 229, 35}},
    {1003, "'OVERDUE' Chart", {70, 365, 229, 35}},
    {1004, "Frequency Chart", {90, 400, 229, 35}},
    {1005, "Patterns", {399, 260, 229, 35}},
    {1008, "Skipping Habit Table", {379, 295, 229, 35}},
    {1007, "Archives and Trend Analyses", {359, 330, 229, 35}},
    {1006, "Enter New or Change Old Data", {339, 365, 229, 35}},
    {1009, "Random Generator", {319, 400, 229, 35}},
    {1010, "Exit Program", {259, 260, 120, 70}},
};

TEST_F(MainWindowTest, ButtonsInCreationOrderWithIdsCaptionsAndGeometry)
{
    // Qt lists children in the order they were added to the parent, which makes the result
    // comparable with the table by index. Only direct children count, so a button nested in
    // another widget would be missed and fail the size check.
    const auto buttons =
        mainWindow->clientArea()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    // This has to be an ASSERT: the loop indexes buttons up to the table's size and would run past
    // the end of a shorter list.
    ASSERT_EQ(buttons.size(), std::size(mainButtons));
    for (std::size_t i = 0; i < std::size(mainButtons); ++i) {
        SCOPED_TRACE(mainButtons[i].caption);
        const QPushButton* button = buttons[static_cast<qsizetype>(i)];
        // Ties the two ways of reaching a button together: the i-th child must be the very object
        // that button(id) returns.
        EXPECT_EQ(button, mainWindow->button(mainButtons[i].id));
        EXPECT_EQ(button->text().toStdString(), mainButtons[i].caption);
        EXPECT_EQ(button->geometry(), mainButtons[i].geometry);
        EXPECT_FALSE(button->isDefault());
    }
}

TEST_F(MainWindowTest, WindowKindTitleAndSize)
{
    EXPECT_EQ(mainWindow->windowTitle(), "Marvane 'Lotto 6/48' Analyzer");
    const Qt::WindowFlags flags = mainWindow->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes leave the user nothing to resize, which goes with the absent
    // maximize button.
    EXPECT_EQ(mainWindow->minimumSize(), mainWindow->maximumSize()) << "fixed size";
    EXPECT_EQ(mainWindow->clientArea()->size(), QSize(640, 441));
    EXPECT_EQ(mainWindow->pos(), QPoint(0, 0));
    EXPECT_FALSE(mainWindow->windowIcon().isNull());
}

TEST_F(MainWindowTest, MenuHasAboutThenHelpAtTheRight)
{
    // About, then the separator after which the bar puts Help at its right end.
    const auto popups = mainWindow->menu()->actions();
    // Stops here on any other count, because the lines below index entries 0 to 2.
    ASSERT_EQ(popups.size(), 3);
    EXPECT_EQ(popups[0]->text(), "About");
    EXPECT_TRUE(popups[1]->isSeparator());
    EXPECT_EQ(popups[2]->text(), "Help");
    // Ids 117, 116 and 115 stand in menu order rather than numeric order. The lookup is by id, so
    // the order has no effect on this check.
    for (int id : {12, 109, 110, 111, 112, 113, 114, 117, 116, 115, 118}) {
        ASSERT_NE(mainWindow->menuItem(id), nullptr) << id;
        EXPECT_TRUE(mainWindow->menuItem(id)->isEnabled()) << id;
    }
}

TEST_F(MainWindowTest, ConstructionPreparesTheSharedState)
{
    EXPECT_EQ(session().activeView, ViewKind::none);
    EXPECT_EQ(session().testedNumber, 1);
    // The RecentTable is built: row 208 is the latest draw, row 209 the empty new-draw row.
    EXPECT_EQ(state.history.recentRow(208), state.history.drawAt(state.history.drawCount() - 1));
    EXPECT_TRUE(state.history.recentRow(209).isEmpty());
    // A random pick exists: six distinct numbers 1..48.
    std::set<int> picked(state.randomPicks.begin(), state.randomPicks.end());
    // A set drops duplicates, so a repeated pick would leave fewer than six entries.
    EXPECT_EQ(picked.size(), 6u);
    // The set is sorted, so testing its first and last entries bounds all the picks between them.
    EXPECT_GE(*picked.begin(), 1);
    EXPECT_LE(*picked.rbegin(), 48);
}

TEST_F(MainWindowTest, PaintDrawsTheBitmapAt245And30)
{
    RecordingCanvas canvas;
    mainWindow->paint(canvas);
    // The whole list of calls is compared, so painting anything besides the bitmap fails here.
    EXPECT_CALLS((std::vector{bitmapCall(245, 30, 149, 170)}), canvas.calls());
    EXPECT_EQ(mainWindow->bitmap().size(), QSize(149, 170));
    const QImage& surface = mainWindow->surface();
    // Samples the middle of the 149 x 170 bitmap: its pixel (74, 85) must appear at (319, 115) on
    // the surface.
    EXPECT_EQ(surface.pixelColor(245 + 74, 30 + 85), mainWindow->bitmap().pixelColor(74, 85));
}

TEST_F(MainWindowTest, ExitProgramEndsOnlyWhileNoAnalysisWindowIsOpen)
{
    click(*mainWindow, cmd::openPatterns);
    // Without an open view, the next click would end the program for a good reason and the test
    // would prove nothing.
    ASSERT_EQ(session().activeView, ViewKind::patterns);
    click(*mainWindow, cmd::exitProgram);
    EXPECT_TRUE(mainWindow->isVisible());

    // Leaves the analysis window first. The same Exit Program click that was ignored above must
    // now hide the main window.
    click(cmd::exitFirstLevel);
    ASSERT_EQ(session().activeView, ViewKind::none);
    click(*mainWindow, cmd::exitProgram);
    EXPECT_FALSE(mainWindow->isVisible());
}

TEST_F(MainWindowTest, MainButtonsDoNothingWhileAnAnalysisWindowIsOpen)
{
    click(*mainWindow, cmd::openOverdueChart);
    ProgramWindow* open = state.openWindows.innermost();
    for (const ExpectedButton& button : mainButtons) {
        click(*mainWindow, button.id);
        EXPECT_EQ(session().activeView, ViewKind::overdueChart) << button.id;
        EXPECT_EQ(state.openWindows.innermost(), open);
    }
    EXPECT_EQ(state.openWindows.size(), 2u);
}

} // namespace
} // namespace lotto
