/*
 * Puts two buttons and a magenta border on a window; what the buttons' commands do is not decided
 * here.
 */
#include "random_generator_window.h"

namespace lotto {

RandomGeneratorWindow::RandomGeneratorWindow(ProgramState& state, ProgramWindow& owner)
    : AnalysisWindow(state, owner, ViewKind::randomGenerator, "Random Numbers Generator", "menu0")
{
    // The buttons meet edge to edge: 7 + 410 = 417, where Exit starts.
    static constexpr ButtonSpec buttons[] = {
        {1019, "Generate New Random Numbers", 7, 386, 410, 50},
        {1013, "Exit", 417, 386, 215, 50},
    };
    addButtons(buttons);
}

void RandomGeneratorWindow::paint(Canvas& canvas)
{
    canvas.setBackColour(colours::lightGrey);
    canvas.drawFrame(1, 1, 636, 438, 3, colours::magenta);
}

} // namespace lotto
