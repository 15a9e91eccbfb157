#include "core/command_ids.h"
#include "support/canvas_assert.h"
#include "support/program_fixture.h"
#include "windows/random_generator_window.h"

#include <QPushButton>
#include <algorithm>
#include <array>
#include <deque>
#include <iterator>
#include <string>
#include <vector>

namespace lotto {
namespace {

using namespace colours;

// The digit pictures, rows top first, X lit and . dark.
const std::array<std::string, 10> glyphs = {
    "XXX X.X X.X X.X X.X X.X XXX", // 0
    ".X. .X. .X. .X. .X. .X. .X.", // 1
    "XXX X.X ..X .X. X.. X.. XXX", // 2
    "XXX X.X ..X .XX ..X X.X XXX", // 3
    "X.. X.X X.X XXX ..X ..X ..X", // 4
    "XXX X.. X.. XXX ..X X.X XXX", // 5
    "XXX X.X X.. X.. XXX X.X XXX", // 6
    "XXX ..X ..X .X. .X. X.. X..", // 7
    "XXX X.X XXX .X. XXX X.X XXX", // 8
    "XXX X.X XXX ..X ..X X.X XXX", // 9
};
const std::string emptyPlace = "... ... ... ... ... ... ...";

bool lit(const std::string& picture, int row, int column)
{
    return picture[4 * row + column] == 'X';
}

struct PanelLayout
{
    int left;
    int top;
    int right;
    int bottom;
    Colour frame;
    Colour digits;
};

// Smallest number upper left, then alternately lower and upper, largest lower right.
const PanelLayout panelTable[6] = {
    {8, 10, 130, 180, yellow, blue},    {108, 208, 230, 378, green, orange},
    {208, 10, 330, 180, cyan, magenta}, {308, 208, 430, 378, magenta, yellow},
    {408, 10, 530, 180, red, green},    {508, 208, 630, 378, blue, red},
};

// Left edge of the tens and of the units digit, from the panel's box.
int placeLeft(const PanelLayout& panel, int place)
{
    return panel.left + (place == 0 ? 26 : 69);
}

// The ten lines that fill one cell of a digit, ten pixels wide and twenty tall.
std::vector<CanvasCall> block(const PanelLayout& panel, int place, int row, int column)
{
    const int x = placeLeft(panel, place) + 10 * column;
    const int y = panel.top + 18 + 19 * row;
    std::vector<CanvasCall> lines;
    for (int k = 0; k < 10; ++k)
        lines.push_back(lineCall(x + k, y, x + k, y + 20, PenStyle::solid, 1, panel.digits));
    return lines;
}

// The whole picture for a set already in ascending order.
std::vector<CanvasCall> expectedPaint(const RandomPicks& ascending)
{
    std::vector<CanvasCall> calls = {backColourCall(lightGrey),
                                     frameCall(1, 1, 636, 438, 3, magenta)};
    for (int j = 0; j < 6; ++j) {
        const PanelLayout& panel = panelTable[j];
        calls.push_back(boxCall(panel.left, panel.top, panel.right, panel.bottom, 5, panel.frame));
        const int n = ascending[j];
        const std::string& tens = n >= 10 ? glyphs[n / 10] : emptyPlace;
        const std::string& units = glyphs[n % 10];
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 3; ++column)
                for (int place : {0, 1})
                    if (lit(place == 0 ? tens : units, row, column))
                        for (const CanvasCall& line : block(panel, place, row, column))
                            calls.push_back(line);
    }
    return calls;
}

// What the panels show, read back from the recorded lines as a person would read the screen.
struct Shown
{
    // For each panel: the tens and the units place as pictures like those of `glyphs`.
    std::array<std::array<std::string, 2>, 6> pictures;
    // For each panel its number as text: a blank for an empty tens place, ? for a place that
    // shows no digit.
    std::vector<std::string> numbers;
    // Lines that fill no whole cell of a place, or are drawn more than once, or in another
    // panel's colour.
    std::vector<CanvasCall> strayLines;
};

Shown readPanels(const std::vector<CanvasCall>& calls)
{
    Shown shown;
    for (const CanvasCall& call : calls)
        if (call.op == CanvasCall::Op::line)
            shown.strayLines.push_back(call);
    auto take = [&](const CanvasCall& line) {
        auto found = std::find(shown.strayLines.begin(), shown.strayLines.end(), line);
        if (found == shown.strayLines.end())
            return false;
        shown.strayLines.erase(found);
        return true;
    };
    for (int j = 0; j < 6; ++j) {
        std::string text;
        for (int place : {0, 1}) {
            std::string picture = emptyPlace;
            for (int row = 0; row < 7; ++row)
                for (int column = 0; column < 3; ++column) {
                    // A cell is lit only when all its ten lines are there.
                    bool whole = true;
                    for (const CanvasCall& line : block(panelTable[j], place, row, column))
                        whole = take(line) && whole;
                    if (whole)
                        picture[4 * row + column] = 'X';
                }
            shown.pictures[j][place] = picture;
            const auto digit = std::find(glyphs.begin(), glyphs.end(), picture);
            text += digit != glyphs.end()   ? char('0' + (digit - glyphs.begin()))
                    : picture == emptyPlace ? ' '
                                            : '?';
        }
        shown.numbers.push_back(text);
    }
    return shown;
}

std::vector<CanvasCall> boxesOf(const std::vector<CanvasCall>& calls)
{
    std::vector<CanvasCall> boxes;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(boxes),
                 [](const CanvasCall& call) { return call.op == CanvasCall::Op::box; });
    return boxes;
}

int paintsIn(const std::vector<CanvasCall>& calls)
{
    return static_cast<int>(
        std::count(calls.begin(), calls.end(), frameCall(1, 1, 636, 438, 3, magenta)));
}

// The program with the random pick in the test's hands: each pick hands out the next set the
// test queued, and every analysis window records its calls from its first paint on.
class RandomGeneratorTest : public testing::ProgramFixture
{
protected:
    class ScriptedKinds : public ProgramWindowKinds
    {
    public:
        explicit ScriptedKinds(RandomGeneratorTest& test) : test(test) {}
        ProgramWindow* create(ViewKind kind, ProgramWindow& parent,
                              ProgramState& state) const override
        {
            ProgramWindow* window = ProgramWindowKinds::create(kind, parent, state);
            window->setRecorder(&test.recorder);
            return window;
        }
        void pickRandomNumbers(RandomPicks& picks) const override
        {
            ++test.picksMade;
            if (test.queuedPicks.empty()) {
                ADD_FAILURE() << "a pick the test did not expect";
                return;
            }
            picks = test.queuedPicks.front();
            test.queuedPicks.pop_front();
        }

    private:
        RandomGeneratorTest& test;
    };

    void SetUp() override
    {
        ProgramFixture::SetUp();
        state.kinds = &scripted;
    }

    // Opens the window from the main window over `picks` and returns the calls of its paint.
    const std::vector<CanvasCall>& open(const RandomPicks& picks)
    {
        state.randomPicks = picks;
        recorder.clear();
        click(*mainWindow, cmd::openRandomGenerator);
        EXPECT_EQ(session().activeView, ViewKind::randomGenerator);
        return recorder.calls();
    }

    // A repaint as the shared commands ask for one, run once the asking code has returned.
    const std::vector<CanvasCall>& repaint()
    {
        recorder.clear();
        innermost().requestRepaint();
        settle();
        return recorder.calls();
    }

    ScriptedKinds scripted{*this};
    std::deque<RandomPicks> queuedPicks;
    int picksMade = 0;
};

TEST_F(RandomGeneratorTest, OpeningSortsTheSetAndShowsItAscendingInThePanelTable)
{
    const auto& calls = open({41, 7, 30, 12, 48, 3});

    EXPECT_EQ(state.randomPicks, (RandomPicks{3, 7, 12, 30, 41, 48}));
    std::vector<CanvasCall> boxes;
    for (const PanelLayout& panel : panelTable)
        boxes.push_back(boxCall(panel.left, panel.top, panel.right, panel.bottom, 5, panel.frame));
    EXPECT_CALLS(boxes, boxesOf(calls));
    const Shown shown = readPanels(calls);
    EXPECT_EQ(shown.numbers, (std::vector<std::string>{" 3", " 7", "12", "30", "41", "48"}));
    EXPECT_CALLS({}, shown.strayLines);
    EXPECT_EQ(picksMade, 0);
}

TEST_F(RandomGeneratorTest, EveryDigitHasItsGlyph)
{
    open({1, 2, 3, 4, 5, 6});
    // Panel 5 shows 10 + d, so each digit in turn stands in its units place.
    for (int digit = 0; digit <= 9; ++digit) {
        SCOPED_TRACE(digit);
        state.randomPicks = {static_cast<std::uint8_t>(10 + digit), 1, 2, 3, 4, 5};
        const Shown shown = readPanels(repaint());
        EXPECT_EQ(shown.pictures[5][1], glyphs[digit]);
        EXPECT_EQ(shown.pictures[5][0], glyphs[1]);
        EXPECT_CALLS({}, shown.strayLines);
    }
}

TEST_F(RandomGeneratorTest, NumbersReadInTheirPanels)
{
    struct Case
    {
        const char* name;
        RandomPicks picks;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"1 to 6 leave the tens place empty",
         {6, 1, 5, 2, 4, 3},
         {" 1", " 2", " 3", " 4", " 5", " 6"}},
        {"7 to 9, and tens with glyph 0 in the units place",
         {30, 9, 20, 7, 10, 8},
         {" 7", " 8", " 9", "10", "20", "30"}},
        {"40 and the top of the range",
         {48, 40, 47, 11, 39, 19},
         {"11", "19", "39", "40", "47", "48"}},
    };
    open({1, 2, 3, 4, 5, 6});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.randomPicks = c.picks;
        const Shown shown = readPanels(repaint());
        EXPECT_EQ(shown.numbers, c.shown);
        EXPECT_CALLS({}, shown.strayLines);
    }
}

TEST_F(RandomGeneratorTest, OnlyTheButtonReplacesTheSetAndItsRepaintShowsTheNewOne)
{
    open({41, 7, 30, 12, 48, 3});
    const RandomPicks shownSet = {3, 7, 12, 30, 41, 48};
    const std::vector<std::string> shownNumbers = {" 3", " 7", "12", "30", "41", "48"};

    EXPECT_EQ(readPanels(repaint()).numbers, shownNumbers);
    EXPECT_EQ(state.randomPicks, shownSet);

    // The set outlives the window.
    click(cmd::exitFirstLevel);
    ASSERT_EQ(session().activeView, ViewKind::none);
    recorder.clear();
    click(*mainWindow, cmd::openRandomGenerator);
    EXPECT_EQ(readPanels(recorder.calls()).numbers, shownNumbers);
    EXPECT_EQ(picksMade, 0);

    queuedPicks = {{22, 5, 47, 13, 38, 1}};
    recorder.clear();
    click(cmd::newRandomPick);
    EXPECT_EQ(picksMade, 1);
    EXPECT_EQ(state.randomPicks, (RandomPicks{1, 5, 13, 22, 38, 47}));
    // One paint, after the handler has made the pick.
    EXPECT_EQ(paintsIn(recorder.calls()), 1);
    EXPECT_EQ(readPanels(recorder.calls()).numbers,
              (std::vector<std::string>{" 1", " 5", "13", "22", "38", "47"}));
}

TEST_F(RandomGeneratorTest, ButtonsStandInTheRowBelowThePanels)
{
    struct Button
    {
        int id;
        const char* caption;
        QRect geometry;
    };
    const Button buttons[] = {
        {cmd::newRandomPick, "Generate New Random Numbers", {7, 386, 410, 50}},
        {cmd::exitFirstLevel, "Exit", {417, 386, 215, 50}},
    };
    open({1, 2, 3, 4, 5, 6});
    for (const Button& expected : buttons) {
        SCOPED_TRACE(expected.caption);
        const QPushButton* button = innermost().button(expected.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text().toStdString(), expected.caption);
        EXPECT_EQ(button->geometry(), expected.geometry);
    }
}

TEST_F(RandomGeneratorTest, PaintDrawsTheFrameThenEachPanelBoxAndItsBlocks)
{
    const auto& calls = open({7, 23, 48, 1, 36, 15});
    EXPECT_CALLS(expectedPaint({1, 7, 15, 23, 36, 48}), calls);
}

} // namespace
} // namespace lotto
