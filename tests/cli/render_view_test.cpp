/*
 * Compares the pictures that renderView draws from a request with pictures grabbed from the live
 * windows, pixel by pixel. A table pairs each request with the clicks that bring the real window
 * to the same state, and one fixed random pick feeds both sides so that the generator's picture
 * can be repeated. Further tests check the view names, the requests that are refused with a
 * message, and the render command run as a separate process that writes a PNG. The command's test
 * picks rows of the same table by index, so their order matters.
 */
#include "app/surface_canvas.h"
#include "cli/render_view.h"
#include "core/command_ids.h"
#include "support/program_fixture.h"

#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <variant>

namespace lotto::testing {
namespace {

using ::testing::HasSubstr;

// Both sides get this pick: reach() puts it in the session state and FixedPickKinds hands it to
// the renderer. With two different picks the random-generator pictures could not match.
const RandomPicks fixedPick{40, 3, 17, 29, 8, 44};

// The program's windows with one known random pick instead of a fresh one.
class FixedPickKinds : public ProgramWindowKinds
{
public:
    void pickRandomNumbers(RandomPicks& picks) const override { picks = fixedPick; }
};

// Where two pictures first differ, or nothing when they are the same pixels.
std::string difference(const QImage& rendered, const QImage& window)
{
    // Sizes come first because the pixel loop takes its bounds from the rendered picture alone and
    // would read outside a smaller window picture.
    if (rendered.size() != window.size())
        return "size " + std::to_string(rendered.width()) + "x" +
               std::to_string(rendered.height()) + " against " + std::to_string(window.width()) +
               "x" + std::to_string(window.height());
    // Both pictures are brought to one format, so that a PNG read from disk and a grabbed window
    // are compared by colour and not by how their pixels are stored.
    const QImage a = rendered.convertToFormat(QImage::Format_RGB32);
    const QImage b = window.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    // The empty string means equal. Tests compare the result with "", so a failure prints the size
    // mismatch or the first differing point.
    return {};
}

// Each view, reached in the real windows by clicking as a user does, and the same state asked
// of the renderer.
struct ViewCase
{
    const char* name;
    RenderRequest request;
    // Takes the base fixture because RenderViewTest is declared further down. Steps that click
    // cast it back to RenderViewTest to get at the public helpers there.
    std::function<void(ProgramFixture&)> reach;
};

class RenderViewTest : public ProgramFixture
{
protected:
    void reach(const ViewCase& view)
    {
        // The pick has to be in the state before the clicks below open the random generator's
        // window.
        state.randomPicks = fixedPick;
        view.reach(*this);
    }
    // The client area as the screen shows it, buttons included.
    QImage windowPicture() const
    {
        // grab() paints the widget together with its child widgets, which is how the push buttons
        // get into the picture.
        return innermost().clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The height of the client area above the window's highest button.
    int heightAboveButtons() const
    {
        // Starting from the full height makes a window without buttons count as drawing from top
        // to bottom. Otherwise the smallest y wins: buttons at 395 and 410 give 395, so rows 0 to
        // 394 lie above them.
        int top = ProgramWindow::clientHeight;
        for (const QPushButton* button : innermost().clientArea()->findChildren<QPushButton*>())
            top = std::min(top, button->y());
        return top;
    }

public:
    // ProgramFixture's helpers for the view table.
    void clickMain(int id) { click(*mainWindow, id); }
    void clickInner(int id) { click(id); }
    bool menu(int id) { return chooseMenu(id); }
};

void repeat(int times, const std::function<void()>& step)
{
    for (int i = 0; i < times; ++i)
        step();
}

// The position of a row is used elsewhere: ThePngIsThePictureOfTheRealWindow picks rows by index,
// such as 0 for main, 4 for the overdue chart and 11 for the first row with a chosen number. A row
// inserted in the middle shifts those indices.
std::vector<ViewCase> viewCases()
{
    using F = RenderViewTest;
    // Makes the steps for a view that is one click away from the main window. The id is captured
    // by value because the returned function outlives this call.
    auto open = [](int id) {
        return [id](ProgramFixture& f) { static_cast<F&>(f).clickMain(id); };
    };
    // A request lists the view, period, number and draw in that order, and {} leaves one out.
    // Leaving out is not the same as zero: a skipping table without a period is drawn, while
    // period 0 is refused.
    return {
        {"main", {ViewKind::none, {}, {}, {}}, [](ProgramFixture&) {}},
        {"frequency-analyzer",
         {.view = ViewKind::frequencyAnalyzer},
         open(cmd::openFrequencyAnalyzer)},
        {"regression-analyzer",
         {.view = ViewKind::regressionAnalyzer},
         open(cmd::openRegressionAnalyzer)},
        {"conjunction-analyzer",
         {.view = ViewKind::conjunctionAnalyzer},
         open(cmd::openConjunctionAnalyzer)},
        {"overdue-chart", {.view = ViewKind::overdueChart}, open(cmd::openOverdueChart)},
        {"skipping-table", {.view = ViewKind::skippingTable}, open(cmd::openSkippingTable)},
        {"patterns", {.view = ViewKind::patterns}, open(cmd::openPatterns)},
        {"random-generator", {.view = ViewKind::randomGenerator}, open(cmd::openRandomGenerator)},
        {"frequency-chart",
         {.view = ViewKind::frequencyChart},
         [](ProgramFixture& f) {
             // A dated view lies two windows deep. The main button opens its date selection, and
             // openSecondLevel there opens the view for the selected draw, here the one the
             // selection starts with.
             auto& t = static_cast<F&>(f);
             t.clickMain(cmd::openChartDateSelect);
             t.clickInner(cmd::openSecondLevel);
         }},
        {"trend-graph",
         {.view = ViewKind::trendGraph},
         [](ProgramFixture& f) {
             auto& t = static_cast<F&>(f);
             t.clickMain(cmd::openGraphDateSelect);
             t.clickInner(cmd::openSecondLevel);
         }},
        {"entry",
         {.view = ViewKind::drawEntry},
         [](ProgramFixture& f) {
             auto& t = static_cast<F&>(f);
             t.clickMain(cmd::openEntryDateSelect);
             t.clickInner(cmd::openSecondLevel);
         }},
        // The state a user sets: a number chosen in the window, a period, a selected draw.
        {"regression-analyzer, number 7",
         {ViewKind::regressionAnalyzer, {}, 7, {}},
         [](ProgramFixture& f) {
             auto& t = static_cast<F&>(f);
             t.clickMain(cmd::openRegressionAnalyzer);
             // The menu id of a number is the base plus the number itself, so base + 7 matches the
             // 7 in the request.
             ASSERT_TRUE(t.menu(cmd::numberToTestBase + 7));
         }},
        {"frequency-analyzer, past year",
         {ViewKind::frequencyAnalyzer, 3, {}, {}},
         [](ProgramFixture& f) {
             auto& t = static_cast<F&>(f);
             t.clickMain(cmd::openFrequencyAnalyzer);
             t.clickInner(cmd::periodYear);
         }},
        {"skipping-table, number 12, since May 5, 1990",
         {ViewKind::skippingTable, 6, 12, {}},
         [](ProgramFixture& f) {
             auto& t = static_cast<F&>(f);
             t.clickMain(cmd::openSkippingTable);
             ASSERT_TRUE(t.menu(cmd::numberToTestBase + 12));
             // Periods count from 1, so the first period item plus 5 is period 6, the one in the
             // request.
             ASSERT_TRUE(t.menu(cmd::timePeriodFirst + 5));
         }},
        {"frequency-chart three draws back",
         {ViewKind::frequencyChart, {}, {}, 352},
         [](ProgramFixture& f) {
             auto& t = static_cast<F&>(f);
             t.clickMain(cmd::openChartDateSelect);
             // The selection starts at the last stored draw, 355, so three single steps back give
             // the 352 of the request.
             repeat(3, [&] { t.clickInner(cmd::oneDrawBack); });
             t.clickInner(cmd::openSecondLevel);
         }},
        {"trend-graph of number 30 from week 16",
         {ViewKind::trendGraph, {}, 30, 16},
         [](ProgramFixture& f) {
             auto& t = static_cast<F&>(f);
             t.clickMain(cmd::openGraphDateSelect);
             // The graph's selection starts at week 0, unlike the chart's, so two steps of eight
             // give week 16.
             repeat(2, [&] { t.clickInner(cmd::eightDrawsAhead); });
             t.clickInner(cmd::openSecondLevel);
             ASSERT_TRUE(t.menu(cmd::numberToTestBase + 30));
         }},
        {"entry of the next Saturday",
         {ViewKind::drawEntry, {}, {}, 356},
         [](ProgramFixture& f) {
             auto& t = static_cast<F&>(f);
             t.clickMain(cmd::openEntryDateSelect);
             // One step beyond the last stored draw, 355, is 356. The draw entry accepts that
             // week, while the frequency chart refuses it.
             t.clickInner(cmd::oneDrawAhead);
             t.clickInner(cmd::openSecondLevel);
         }},
        {"entry eight draws back",
         {ViewKind::drawEntry, {}, {}, 347},
         [](ProgramFixture& f) {
             auto& t = static_cast<F&>(f);
             t.clickMain(cmd::openEntryDateSelect);
             // 355 less 8 is the 347 of the request.
             t.clickInner(cmd::eightDrawsBack);
             t.clickInner(cmd::openSecondLevel);
         }},
    };
}

TEST_F(RenderViewTest, EveryViewIsThePictureOfItsRealWindow)
{
    const FixedPickKinds fixedKinds;
    for (const ViewCase& view : viewCases()) {
        SCOPED_TRACE(view.name);
        // Each row begins with a restarted program, so windows left open by the row before are
        // gone and the clicks start from the main window.
        restartWith(builtInHistory());
        reach(view);
        // Stops a row whose clicks ended in another window; otherwise the pictures of two
        // different views would be compared and the failure would only name a pixel.
        ASSERT_EQ(innermost().kind(), view.request.view);
        const QImage window = windowPicture();
        auto rendered = renderView(builtInHistory(), view.request, fixedKinds);
        // renderView gives either a picture or the text of a problem. The streamed message is
        // evaluated only when the assertion fails, so the string is not fetched while the variant
        // holds a picture.
        ASSERT_TRUE(std::holds_alternative<QImage>(rendered)) << std::get<std::string>(rendered);
        EXPECT_EQ(difference(std::get<QImage>(rendered), window), "");
        // Above the buttons the picture is the window's own drawing.
        const QRect drawn(0, 0, ProgramWindow::clientWidth, heightAboveButtons());
        // This second comparison stops at the highest button because the surface is the window's
        // own drawing, while the rendered picture shows the buttons as well.
        EXPECT_EQ(
            difference(std::get<QImage>(rendered).copy(drawn), innermost().surface().copy(drawn)),
            "");
    }
}

TEST_F(RenderViewTest, EveryViewHasItsName)
{
    std::vector<std::string> names;
    for (const RenderableView& view : renderableViews())
        names.emplace_back(view.name);
    // Comparing vectors fixes the order of the names as well as their spelling.
    EXPECT_EQ(names, (std::vector<std::string>{"main", "frequency-analyzer", "regression-analyzer",
                                               "conjunction-analyzer", "overdue-chart",
                                               "skipping-table", "patterns", "random-generator",
                                               "frequency-chart", "trend-graph", "entry"}));
    EXPECT_EQ(renderableView("trend-graph"), ViewKind::trendGraph);
    // Upper and lower case count: "Main" finds nothing although "main" is in the list.
    EXPECT_EQ(renderableView("Main"), std::nullopt);
}

// The help and the refusals name the views an option serves, as the kind table has them.
TEST_F(RenderViewTest, TheViewsOfAnOptionAreNamedFromTheirKinds)
{
    EXPECT_EQ(datedViewNames(), "frequency-chart, trend-graph and entry");
    EXPECT_EQ(everyPeriodViewNames(), "skipping-table");
}

TEST_F(RenderViewTest, StateNoWindowOffersIsRefused)
{
    const DrawHistory history = builtInHistory();
    // The allowed periods depend on the view: 6 is too high for the frequency analyzer and is the
    // last one for the skipping table.
    const struct
    {
        RenderRequest request;
        const char* problem;
    } cases[] = {
        {{ViewKind::frequencyAnalyzer, 6, {}, {}}, "the period must be from 1 to 5, not 6"},
        {{ViewKind::skippingTable, 7, {}, {}}, "the period must be from 1 to 6, not 7"},
        {{ViewKind::skippingTable, 0, {}, {}}, "the period must be from 1 to 6, not 0"},
        {{ViewKind::overdueChart, {}, 49, {}}, "the number must be from 1 to 48, not 49"},
        {{ViewKind::patterns, {}, {}, 3}, "only the frequency-chart, trend-graph and entry"},
        {{ViewKind::frequencyChart, {}, {}, 356}, "the Saturday of a stored draw"},
        {{ViewKind::trendGraph, {}, {}, -1}, "the Saturday of a stored draw"},
        {{ViewKind::drawEntry, {}, {}, 147}, "the latest 208 draws and the next Saturday"},
        {{ViewKind::drawEntry, {}, {}, 357}, "the latest 208 draws and the next Saturday"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        // "accepted" contains none of the expected messages, so a request that is let through
        // fails here with a readable text.
        EXPECT_THAT(renderProblem(history, c.request).value_or("accepted"), HasSubstr(c.problem));
        // renderView has to refuse by itself too, so that a caller who did not ask renderProblem
        // first gets a text and no picture.
        auto rendered = renderView(history, c.request, kinds);
        ASSERT_TRUE(std::holds_alternative<std::string>(rendered));
    }
    // The edges on the accepted side. The last stored draw is 355, so the latest 208 are 148 to
    // 355, and 356 is the next Saturday; 147 and 357 above lie just outside.
    EXPECT_EQ(renderProblem(history, {ViewKind::drawEntry, {}, {}, 148}), std::nullopt);
    EXPECT_EQ(renderProblem(history, {ViewKind::skippingTable, 6, 48, {}}), std::nullopt);
}

// The whole command: a separate process on the offscreen platform writing a PNG file.
class RenderCommandTest : public RenderViewTest
{
protected:
    QImage runRender(const QStringList& arguments)
    {
        const QString file = dir.filePath("view.png");
        // The runs of a test share one file name. Without the removal, a command that wrote
        // nothing would be judged by the picture of the run before.
        QFile::remove(file);
        QProcess process;
        process.start(LOTTO_PROGRAM_PATH,
                      QStringList{"render"} + arguments + QStringList{"-o", file});
        EXPECT_TRUE(process.waitForFinished(30000));
        // Reading standard error empties it, but this read happens only when the exit code is
        // wrong. After a zero exit code the next check still sees whatever the command printed
        // there.
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        EXPECT_EQ(process.readAllStandardError(), "");
        // A missing or unreadable file gives a null image of size 0x0, which difference() reports
        // as a size mismatch.
        return QImage(file);
    }
    QTemporaryDir dir;
};

TEST_F(RenderCommandTest, ThePngIsThePictureOfTheRealWindow)
{
    const struct
    {
        QStringList arguments;
        // The row of viewCases() that brings the window to the state the arguments describe. Dates
        // stand for the weeks of those rows: 1990-08-25 is week 16 and 1997-03-01 is week 356,
        // counted from 1990-05-05 as week 0.
        int caseIndex;
    } runs[] = {
        {{"main"}, 0},
        {{"overdue-chart"}, 4},
        {{"regression-analyzer", "--number", "7"}, 11},
        {{"frequency-analyzer", "--period", "3"}, 12},
        {{"skipping-table", "--period", "6", "--number", "12"}, 13},
        {{"trend-graph", "--date", "1990-08-25", "--number", "30"}, 15},
        {{"entry", "--date", "1997-03-01"}, 16},
    };
    const std::vector<ViewCase> cases = viewCases();
    for (const auto& run : runs) {
        const ViewCase& view = cases[static_cast<std::size_t>(run.caseIndex)];
        SCOPED_TRACE(view.name);
        restartWith(builtInHistory());
        reach(view);
        EXPECT_EQ(difference(runRender(run.arguments), windowPicture()), "");
    }
}

TEST_F(RenderCommandTest, ScaleTwoIsTheWindowsPaintAtPixelRatioTwo)
{
    click(*mainWindow, cmd::openFrequencyAnalyzer);
    QImage doubled(QSize(ProgramWindow::clientWidth, ProgramWindow::clientHeight) * 2,
                   QImage::Format_RGB32);
    // With this ratio the window paints in its usual coordinates while each unit covers two pixels
    // in both directions.
    doubled.setDevicePixelRatio(2);
    // A new QImage has undefined pixels, so the background must be filled in before the window
    // paints over it.
    doubled.fill(QColor(192, 192, 192));
    {
        // The inner block ends the canvas before the picture is read for the comparison.
        SurfaceCanvas canvas(doubled);
        innermost().paint(canvas);
    }
    const QImage rendered = runRender({"frequency-analyzer", "--scale", "2"});
    // Half of this is 640 by 441, the client area in the window's own units.
    EXPECT_EQ(rendered.size(), QSize(1280, 882));
    // Above the button row, at y 395.
    const QRect drawn(0, 0, 1280, 790);
    // The rectangle counts device pixels, so y 395 becomes row 790 and rows 0 to 789 are compared.
    // The button row is left out because this expected picture holds only what paint() draws.
    EXPECT_EQ(difference(rendered.copy(drawn), doubled.copy(drawn)), "");
}

} // namespace
} // namespace lotto::testing
