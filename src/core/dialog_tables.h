/*
 * Holds constant data and no functions: a row of dialogResources ties a resource name and a
 * command to a window rectangle and, through a span, to one of the control arrays above it. Those
 * arrays must come before that table. All tables are inline constexpr, so several sources can
 * include the header and still share one copy of each. Nothing is laid out by the code here: a
 * rectangle does not grow with its text, so a longer sentence needs a taller rectangle, and the
 * controls below it and the dialog's height must follow.
 */
#pragma once

// The dialog resources of the program: the sixteen help dialogs and the About box, each with its
// caption, its place relative to the client area of the window that opens it, its size and its
// controls in order. Positions and sizes are dialog units of the dialog font (a quarter of its
// average character width across, an eighth of its height down). Only resources.cpp reads
// these tables.

#include "command_ids.h"

#include <span>

namespace lotto::dialogs {

// Tells which of a control's fields have meaning: the two text kinds and the button carry a
// string, the icon and the frame do not, so the kind has to be looked at before the text is used.
enum class ControlKind
{
    text,        // left-aligned, word-wrapped in its rectangle
    centredText, // centred, word-wrapped in its rectangle
    icon,        // the program icon
    // In the About box the frame starts at (10, 8) and is 120 by 106, so it ends at 130 across and
    // 114 down. It encloses the icon and all the text lines, the lowest of which ends at 102 + 10
    // = 112, and leaves the button at 121 outside.
    blackFrame,  // a one-pixel black outline
    okButton,    // "OK", id 1: closes the dialog
};

// The tables fill this by position, so reordering the fields would silently turn, say, a width
// into a y.
struct DialogControl
{
    ControlKind kind;
    // Long texts are written as adjacent literals that the compiler joins, so each piece but the
    // last ends in a blank to keep words apart. LOTTO_VERSION is joined to "Version " in the same
    // way and therefore has to expand to a string literal, not name a variable.
    const char* text; // nullptr for the icon and the frame
    // Measured from the dialog's own top left corner, not from the opening window. The button is
    // centred: its x is half of what the dialog's width leaves beside its 40 units, rounded down,
    // as (187 - 40) / 2 = 73 in controls5. In controls3 it stands one unit further left.
    int x;
    int y;
    int width;
    // A line of text takes 8 units, so 9 holds one line with a unit to spare, 18 two, 27 three and
    // 36 four. Text that wraps to more lines than that is cut off at the bottom.
    int height;
};

struct DialogResource
{
    const char* name;
    int command; // the help or About command that opens it
    // Not a key: "Frequency Chart Help" and "Enter New or Change Old Data Help" each head two
    // dialogs, which differ in name and command.
    const char* caption;
    // Together with half the width this puts the dialog's middle near 160 units: 70 + 182 / 2 =
    // 161 for DIALOG_1, 22 + 274 / 2 = 159 for DIALOG_2. A dialog made 20 units wider has to start
    // 10 units further left to stay there.
    int x;
    int y;
    int width;
    // Has to take in the button's lower edge: that is 81 + 18 = 99 of 100 in controls1, but 36 +
    // 18 = 54 of 54 in controls5, where there is no unit to spare.
    int height;
    // Views one of the static arrays and owns nothing. The length comes from the array, so a
    // control can be added there without changing a count here.
    std::span<const DialogControl> controls;
};

// Choices 1 to 5 are the values of session.period, which picks periodTitles[period - 1] in
// frequency_analysis.cpp, so both lists must keep the same order.
inline constexpr DialogControl controls1[] = {
    {ControlKind::text,
     "Analyze how many Times Numbers were drawn during Indicated Period of Time.", 6, 6, 157, 18},
    {ControlKind::text, "Select Time-Period from 'Time-Period' Pop-Up Menu.", 6, 28, 175, 9},
    {ControlKind::text, "Possible Selections:", 15, 43, 71, 9},
    {ControlKind::text, "1. Past 4 Years", 96, 43, 57, 9},
    {ControlKind::text, "2. Past 2 Years", 24, 56, 58, 9},
    {ControlKind::text, "3. Past Year", 96, 56, 59, 9},
    {ControlKind::text, "4. Past 6 Months", 24, 69, 60, 9},
    {ControlKind::text, "5. Past 3 Months", 96, 69, 62, 9},
    {ControlKind::okButton, "OK", 71, 81, 40, 18},
};
// From y 16 down to 92 each paragraph starts one unit below the end of the one before, as 16 + 18
// = 34 is followed by 35, so a paragraph that gains a line pushes the rest down by 9.
inline constexpr DialogControl controls2[] = {
    {ControlKind::text,
     "Analyze Frequency and Regression of Drawings during Indicated Period of Time.", 6, 3, 264, 9},
    {ControlKind::text,
     "Colored Text show Regression Factor, Correlation Coefficient, and Frequency (Expected "
     "Frequency in Brackets) of Drawing for Indicated Number.",
     6, 16, 254, 18},
    {ControlKind::text, "Each Color is attributed to a Particular Time-Period.", 6, 35, 167, 9},
    {ControlKind::text,
     "Positive Regression Factor means Increasing the Number Drawing Frequency during Tested "
     "Time-Period, Negative means Decreasing.",
     6, 45, 259, 18},
    {ControlKind::text,
     "Correlation Coefficient indicates how Closely the Line of Regression is Related to Actual "
     "Increasing or Decreasing of Drawing Frequency. In Brackets Correlation Coefficient shown in "
     "Percents. The Best Possible Correlation = 1 or -1 (100 %).",
     6, 64, 265, 27},
    {ControlKind::text,
     "Graphic Representation of Regression for Particular Time-Period is shown on Graph as a "
     "Colored Line. Vertical Lines show Actual Drawings.",
     6, 92, 244, 18},
    {ControlKind::text,
     "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up 'Number to "
     "Test' Menu.",
     6, 113, 250, 18},
    {ControlKind::okButton, "OK", 117, 129, 40, 18},
};
// Lists the same five periods as controls1 in two columns, at 20 and 84, so a change to the
// periods touches both, and controls9 as well.
inline constexpr DialogControl controls3[] = {
    {ControlKind::text,
     "Analyze how many Times Numbers were drawn with Particular Number during Indicated Period of "
     "Time.",
     6, 3, 177, 18},
    {ControlKind::text, "Select Time-Period from 'Time-Period' Pop-Up Menu.", 6, 27, 175, 9},
    {ControlKind::text, "Possible Selections:", 6, 40, 71, 9},
    {ControlKind::text, "1. Past 4 Years", 84, 40, 57, 9},
    {ControlKind::text, "2. Past 2 Years", 20, 52, 54, 9},
    {ControlKind::text, "3. Past Year", 84, 52, 49, 9},
    {ControlKind::text, "4. Past 6 Months", 20, 64, 60, 9},
    {ControlKind::text, "5. Past 3 Months", 84, 64, 62, 9},
    {ControlKind::text,
     "Select Number to test by Clicking the Left Mouse Button over the Number or Vertical Line on "
     "Graph for that Number.",
     6, 81, 164, 24},
    {ControlKind::okButton, "OK", 70, 104, 40, 18},
};
inline constexpr DialogControl controls4[] = {
    {ControlKind::text,
     "Analyze which Numbers are 'OVERDUE' for Drawing and Should be drawn in Near Future, if there "
     "is a Tendency for the Frequencies to become 'Equal'.",
     6, 3, 172, 26},
    {ControlKind::text,
     "Numbers are rated from 0 to 10, 0 meaning very 'HOT' Number, drawn very Often Recently, and "
     "10 meaning very 'COLD' Number, 'OVERDUE' for Drawing(?).",
     6, 35, 180, 28},
    {ControlKind::okButton, "OK", 73, 62, 40, 18},
};
// The date of the first draw is plain text here and again in controls5A, controls5B, controls8A
// and controls9, so all five have to be edited together.
inline constexpr DialogControl controls5[] = {
    {ControlKind::text,
     "Analyze Number of Times Numbers were drawn from Saturday May 5, 1990 to Selected Date.", 6, 3,
     175, 18},
    {ControlKind::text, "First select End-Date for the Chart, then View the Chart.", 6, 26, 185, 9},
    {ControlKind::okButton, "OK", 73, 36, 40, 18},
};
inline constexpr DialogControl controls5A[] = {
    {ControlKind::text,
     "Analyze Number of Times Numbers were drawn from Saturday May 5, 1990 to Selected Date.", 6, 3,
     172, 18},
    {ControlKind::text, "First select End-Date for the Chart.", 6, 23, 118, 9},
    {ControlKind::text, "To select Date:", 6, 35, 53, 9},
    {ControlKind::text,
     "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 Draws Back "
     "or Forward, or/and",
     12, 47, 169, 27},
    {ControlKind::text,
     "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw "
     "Ahead,8 Draws Ahead, to First Entered Draw (Saturday May 5, 1990), or to Last Entered Draw.",
     12, 73, 178, 36},
    {ControlKind::text, "When Date is selected click on 'View Chart' Button to View the Chart.", 6,
     115, 169, 18},
    {ControlKind::okButton, "OK", 75, 131, 40, 18},
};
inline constexpr DialogControl controls5B[] = {
    {ControlKind::text,
     "Analyze Number of Times Numbers were drawn from Saturday May 5, 1990 to Selected Date.", 6, 3,
     137, 27},
    {ControlKind::okButton, "OK", 54, 29, 40, 18},
};
inline constexpr DialogControl controls6[] = {
    {ControlKind::text, "Analyze 'Patterns' composed from Past Four Year Draws.", 6, 3, 189, 9},
    {ControlKind::text,
     "Each Small Vertical Magenta Line represents one Draw of a Number. Numbers are each in One "
     "Row of Magenta Lines. Indicated Number is Highlighted with Yellow Color.",
     6, 17, 189, 27},
    {ControlKind::text,
     "To change Indicated Number click the Left Mouse Button over the Row or Draw of Interest.", 6,
     49, 184, 18},
    {ControlKind::okButton, "OK", 78, 67, 40, 18},
};
inline constexpr DialogControl controls7[] = {
    {ControlKind::text, "Entering Numbers of New Draw or Changing Number(s) of Old Data.", 6, 3,
     116, 18},
    {ControlKind::text,
     "First Select Date for Input, then Enter New or Change Old Number(s), and Finally Save the "
     "Input.",
     6, 25, 123, 27},
    {ControlKind::okButton, "OK", 46, 54, 40, 18},
};
// 208 draws are four years of 52 weeks. Unlike controls5A and controls8A, this text offers no jump
// to the first draw, in line with dateSelectAction, which gives Home another command for
// entryDateSelect.
inline constexpr DialogControl controls7A[] = {
    {ControlKind::text, "Enter New or Change Old Number(s) (up to 208 Draws Back).", 6, 3, 198, 9},
    {ControlKind::text, "First select Date for Changes.", 6, 16, 102, 9},
    {ControlKind::text, "To select Date:", 17, 29, 58, 9},
    {ControlKind::text,
     "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw "
     "Ahead, 8 Draws Ahead, or to Last Entered Draw.",
     17, 42, 177, 27},
    {ControlKind::text,
     "When Date is selected click on 'Enter/Change Data' Button to do the Input.", 6, 74, 192, 18},
    {ControlKind::okButton, "OK", 83, 92, 40, 18},
};
inline constexpr DialogControl controls7B[] = {
    {ControlKind::text, "Enter New or Change Old Numbers for Selected Date.", 6, 3, 181, 9},
    {ControlKind::text,
     "New Numbers: to enter Number click Left Mouse Button over Number. Selected Number will be "
     "inside Red Rectangle.",
     6, 17, 271, 18},
    {ControlKind::text,
     "Old Numbers: to change Regular Number First deselect Unwanted Number by clicking Left Mouse "
     "Button over the Number. Red Rectangle should disappear. Select New Number by Clicking Left "
     "Mouse Button over Desired Number.",
     6, 38, 262, 27},
    {ControlKind::text, "Selected Number will be Inside a Red Rectangle.", 6, 62, 260, 9},
    {ControlKind::text,
     "When done, and Input is Valid, Message: 'Data is VALID and CAN be Saved' appears. Now, save "
     "New Input by Clicking 'Save New Data and Exit' (top) Button. To abandon Entering just Click "
     "'Exit without Saving' Button.",
     6, 74, 265, 27},
    {ControlKind::okButton, "OK", 120, 103, 40, 18},
};
inline constexpr DialogControl controls8[] = {
    {ControlKind::text, "Analyze Frequency Trend Graph of Number Drawing from Selected Date.", 6, 3,
     143, 18},
    {ControlKind::text, "First select Start-Date for Graph, then View the Graph.", 6, 24, 140, 18},
    {ControlKind::okButton, "OK", 54, 42, 40, 18},
};
// Follows controls5A step by step, but the date chosen is the start of the graph here and the end
// of the chart there.
inline constexpr DialogControl controls8A[] = {
    {ControlKind::text, "Analyze Frequency Trend of Numbers Drawing from Selected Date.", 6, 3, 170,
     18},
    {ControlKind::text, "First select Start-Date for the Graph.", 6, 27, 122, 9},
    {ControlKind::text, "To select Date:", 6, 39, 57, 9},
    {ControlKind::text,
     "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 Draws Back "
     "or Forward, or/and",
     10, 49, 165, 27},
    {ControlKind::text,
     "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw "
     "Ahead, 8 Draws Ahead, to First Entered Draw (Saturday May 5, 1990), or to the Last Entered "
     "Draw.",
     10, 74, 176, 36},
    {ControlKind::text, "When Date is Selected click on 'View Graph' Button to View the Graph.", 6,
     112, 167, 18},
    {ControlKind::okButton, "OK", 75, 130, 40, 18},
};
inline constexpr DialogControl controls8B[] = {
    {ControlKind::text,
     "Graph shows Frequency Trend of Number Drawing between two Indicated Dates.", 6, 3, 141, 17},
    {ControlKind::text,
     "When Red Line goes Up, it means the Frequency of Drawing a Particular Number was Increasing, "
     "when it goes Down, Frequency was Decreasing.",
     6, 25, 164, 27},
    {ControlKind::text,
     "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up 'Number to "
     "Test' Menu.",
     6, 55, 128, 27},
    {ControlKind::okButton, "OK", 64, 81, 40, 18},
};
// Has a sixth choice that the other period lists lack; periodCommand in key_commands.cpp likewise
// takes digit 6 for the skipping table alone.
inline constexpr DialogControl controls9[] = {
    {ControlKind::text,
     "Analyze Skipping Habit of Drawing of Particular Number during Indicated Period of Time.", 6,
     4, 185, 18},
    {ControlKind::text, "Select Time-Period from 'Time-Period' Pop-Up Menu.", 6, 27, 175, 9},
    {ControlKind::text, "Possible Selections:", 6, 40, 71, 9},
    {ControlKind::text, "1. Past 4 Years", 81, 40, 57, 9},
    {ControlKind::text, "2. Past 2 Years", 142, 40, 56, 9},
    {ControlKind::text, "3. Past Year", 15, 52, 49, 9},
    {ControlKind::text, "4. Past 6 Months", 81, 52, 58, 9},
    {ControlKind::text, "5. Past 3 Months", 142, 52, 56, 9},
    {ControlKind::text, "6. Since Saturday May 5, 1990.", 15, 64, 105, 9},
    {ControlKind::text,
     "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up 'Number to "
     "Test' Menu.",
     6, 77, 180, 18},
    {ControlKind::okButton, "OK", 79, 96, 40, 18},
};
// The 6 is fixed text and does not follow numbersPerDraw.
inline constexpr DialogControl controls0[] = {
    {ControlKind::text, "Generate a Set of 6 Random Numbers.", 6, 3, 129, 9},
    {ControlKind::text,
     "To generate New Set of Random Numbers click on 'Generate New Random Numbers' Button.", 6, 16,
     155, 18},
    {ControlKind::okButton, "OK", 61, 38, 40, 18},
};
// The About box. Its free lines name the version and what the program does; they fit their
// 55, 86 and 74 units.
inline constexpr DialogControl controlsAbout[] = {
    {ControlKind::centredText, "Marvane 'Lotto 6/48' Analyzer", 21, 15, 99, 9},
    {ControlKind::centredText, "Version " LOTTO_VERSION, 43, 26, 55, 10},
    {ControlKind::icon, nullptr, 62, 40, 16, 16},
    {ControlKind::centredText, "for MS-Windows 3.0 and Up", 20, 64, 100, 10},
    {ControlKind::centredText, "Draw history analyzer", 27, 90, 86, 10},
    {ControlKind::centredText, "Weekly 6 of 48 draws", 33, 102, 74, 10},
    {ControlKind::okButton, "OK", 50, 121, 40, 18},
    {ControlKind::blackFrame, nullptr, 10, 8, 120, 106},
};
// All rows start at y 14 and differ in name and command constant; a new dialog needs its own
// control array declared above and one row here.
inline constexpr DialogResource dialogResources[] = {
    {"DIALOG_1", cmd::helpFrequencyAnalyzer, "Frequency Analyses Help", 70, 14, 182, 100,
     controls1},
    {"DIALOG_2", cmd::helpRegressionAnalyzer, "Regression Analyses Help", 22, 14, 274, 149,
     controls2},
    {"DIALOG_3", cmd::helpConjunctionAnalyzer, "Conjunction Analyses Help", 68, 14, 182, 123,
     controls3},
    {"DIALOG_4", cmd::helpOverdueChart, "'OVERDUE' Chart Analyses Help", 67, 14, 186, 81,
     controls4},
    {"DIALOG_5", cmd::helpFrequencyChart, "Frequency Chart Help", 67, 14, 187, 54, controls5},
    {"DIALOG_5A", cmd::helpChartDateSelect, "Frequency Chart - Select Date Help", 65, 14, 191, 150,
     controls5A},
    {"DIALOG_5B", cmd::helpFrequencyChartWindow, "Frequency Chart Help", 86, 14, 149, 48,
     controls5B},
    {"DIALOG_6", cmd::helpPatterns, "'PATTERNS' Analyses Help", 63, 14, 197, 87, controls6},
    {"DIALOG_7", cmd::helpEnterData, "Enter New or Change Old Data Help", 95, 14, 132, 74,
     controls7},
    {"DIALOG_7A", cmd::helpEntryDateSelect, "Enter New or Change Old Data - Select Date Help", 57,
     14, 207, 112, controls7A},
    {"DIALOG_7B", cmd::helpDrawEntryWindow, "Enter New or Change Old Data Help", 18, 14, 280, 123,
     controls7B},
    {"DIALOG_8", cmd::helpTrendGraph, "Archives and Trend Graph Help", 86, 14, 149, 63, controls8},
    {"DIALOG_8A", cmd::helpGraphDateSelect, "Archives and Trend Graph - Select Date Help", 65, 14,
     190, 149, controls8A},
    {"DIALOG_8B", cmd::helpTrendGraphWindow, "Trend Graph Help", 76, 14, 169, 101, controls8B},
    {"DIALOG_9", cmd::helpSkippingTable, "Skipping Habit Table Help", 61, 14, 199, 116, controls9},
    {"DIALOG_0", cmd::helpRandomGenerator, "Random Number Generator Help", 79, 14, 163, 61,
     controls0},
    // The About caption keeps its trailing blank.
    {"ABOUT", cmd::aboutBox, "About ", 89, 14, 141, 145, controlsAbout},
};

} // namespace lotto::dialogs
