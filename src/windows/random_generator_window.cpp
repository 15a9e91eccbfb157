#include "random_generator_window.h"

#include "core/command_ids.h"

#include <algorithm>

namespace lotto {

namespace {

// Where the digits of panel j stand: its left edge steps by 100 pixels, its band drops by 198
// pixels for every other panel.
constexpr int panelX(int j)
{
    return 100 * j;
}
constexpr int panelV(int j)
{
    return j % 2 == 0 ? 0 : 198;
}

constexpr bool panelsFollowTheirSpacing()
{
    for (int j = 0; j < 6; ++j) {
        const auto& panel = RandomGeneratorWindow::panels[j];
        if (panel.left != panelX(j) + 8 || panel.top != panelV(j) + 10 ||
            panel.right != panelX(j) + 130 || panel.bottom != panelV(j) + 180)
            return false;
    }
    return true;
}
static_assert(panelsFollowTheirSpacing(), "the panel boxes and the digit positions disagree");

constexpr int tensX = 37;  // left cell of the tens digit, from the panel's x
constexpr int unitsX = 80; // left cell of the units digit
constexpr int cellWidth = 10;
constexpr int rowPitch = 19; // rows overlap by one pixel, so a digit's strokes are unbroken
constexpr int blockTop = 28;
constexpr int blockHeight = 20;

bool lit(int digit, int row, int column)
{
    const int pattern =
        RandomGeneratorWindow::rowPatterns[RandomGeneratorWindow::digitFont[digit][row]];
    return ((pattern >> (2 - column)) & 1) != 0;
}

// One cell of a block digit: ten one-pixel lines side by side, from X - 3 to X + 6.
void fillBlock(Canvas& canvas, int x, int row, int v, Colour colour)
{
    const int top = rowPitch * row + blockTop + v;
    for (int line = x - 3; line <= x + 6; ++line)
        canvas.drawLine(line, top, line, top + blockHeight, PenStyle::solid, 1, colour);
}

} // namespace

RandomGeneratorWindow::RandomGeneratorWindow(ProgramState& state, ProgramWindow& owner)
    : AnalysisWindow(state, owner, ViewKind::randomGenerator)
{
    static constexpr ButtonSpec buttons[] = {
        {cmd::newRandomPick, "Generate New Random Numbers", 7, 386, 410, 50},
        {cmd::exitFirstLevel, "Exit", 417, 386, 215, 50},
    };
    addButtons(buttons);
}

void RandomGeneratorWindow::paint(Canvas& canvas)
{
    canvas.setBackColour(colours::lightGrey);
    canvas.drawFrame(1, 1, 636, 438, 3, colours::magenta);

    RandomPicks& picks = state.randomPicks;
    std::sort(picks.begin(), picks.end());

    for (int j = 0; j < 6; ++j) {
        const Panel& panel = panels[j];
        // The light grey fill wipes out the number the panel showed before.
        canvas.drawBox(panel.left, panel.top, panel.right, panel.bottom, 5, panel.frame);

        const int n = picks[j];
        // A number below 10 has no tens digit: the tens place stays empty.
        const bool hasTens = n >= 10;
        const int tens = n / 10;
        const int units = n % 10;
        const int x = panelX(j);
        const int v = panelV(j);
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (hasTens && lit(tens, row, column))
                    fillBlock(canvas, x + tensX + cellWidth * column, row, v, panel.digits);
                if (lit(units, row, column))
                    fillBlock(canvas, x + unitsX + cellWidth * column, row, v, panel.digits);
            }
        }
    }
}

} // namespace lotto
