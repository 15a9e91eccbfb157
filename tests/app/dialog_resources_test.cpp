/*
 * Opens the help dialogs and the About box and checks them against a table of captions, places and
 * controls given in dialog units. The expected side scales the table by units derived from the
 * program font, the actual side walks the children of the open dialog, and both become lines of
 * text through describe(), so one comparison of two lists covers kind, wording, geometry and
 * order. Further tests cover the fit of the texts, opening from menus, closing, modality,
 * placement, name lookup, the pictures and the accessible names. Dialogs are modal and stay open
 * until deleted, so a test deletes its own or leaves them to TearDown().
 */
#include "app/resources.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lotto {
namespace {

// A table entry states its kind, while for a real widget describe() infers it from class, object
// name and properties. A new kind needs a name in kindName() and a branch in describe() that
// yields the same word.
enum class Kind
{
    text,    // left-aligned, word-wrapped
    centred, // centred, word-wrapped
    icon,
    frame,
    ok,
};

// One expected child of a dialog. Its rectangle is x, y, width and height, counted from the
// dialog's own top left corner.
struct Control
{
    Kind kind;
    // Compared character for character. It is empty for icons and frames, matching the empty text
    // that describe() reports for them.
    const char* text;
    QRect units; // dialog units
};

// One dialog as expected, looked up by command in the first test and by name in the others.
struct DialogCase
{
    int command;
    // Serves both as the name handed to openDialog() and as the object name the opened dialog must
    // carry.
    const char* name;
    // The caption must match exactly, including the trailing blank of the About box.
    const char* caption;
    QRect units; // place relative to the parent's client area, and size
    // Listed in the order of the dialog's child list, which is part of the check: in the About box
    // the frame comes last, after the OK button.
    std::vector<Control> controls;
};

// Every help dialog and the About box, with the command that opens it.
const std::vector<DialogCase> dialogCases = {
    {109,
     "DIALOG_1",
     "Frequency Analyses Help",
     {70, 14, 182, 100},
     {
         {Kind::text,
          "Analyze how many Times Numbers were drawn during Indicated Period of Time.",
          {6, 6, 157, 18}},
         {Kind::text, "Select Time-Period from 'Time-Period' Pop-Up Menu.", {6, 28, 175, 9}},
         {Kind::text, "Possible Selections:", {15, 43, 71, 9}},
         {Kind::text, "1. Past 4 Years", {96, 43, 57, 9}},
         {Kind::text, "2. Past 2 Years", {24, 56, 58, 9}},
         {Kind::text, "3. Past Year", {96, 56, 59, 9}},
         {Kind::text, "4. Past 6 Months", {24, 69, 60, 9}},
         {Kind::text, "5. Past 3 Months", {96, 69, 62, 9}},
         {Kind::ok, "OK", {71, 81, 40, 18}},
     }},
    {110,
     "DIALOG_2",
     "Regression Analyses Help",
     {22, 14, 274, 149},
     {
         {Kind::text,
          "Analyze Frequency and Regression of Drawings during Indicated Period of Time.",
          {6, 3, 264, 9}},
         {Kind::text,
          "Colored Text show Regression Factor, Correlation Coefficient, and Frequency (Expected "
          "Frequency in Brackets) of Drawing for Indicated Number.",
          {6, 16, 254, 18}},
         {Kind::text, "Each Color is attributed to a Particular Time-Period.", {6, 35, 167, 9}},
         {Kind::text,
          "Positive Regression Factor means Increasing the Number Drawing Frequency during Tested "
          "Time-Period, Negative means Decreasing.",
          {6, 45, 259, 18}},
         {Kind::text,
          "Correlation Coefficient indicates how Closely the Line of Regression is Related to "
          "Actual Increasing or Decreasing of Drawing Frequency. In Brackets Correlation "
          "Coefficient shown in Percents. The Best Possible Correlation = 1 or -1 (100 %).",
          {6, 64, 265, 27}},
         {Kind::text,
          "Graphic Representation of Regression for Particular Time-Period is shown on Graph as a "
          "Colored Line. Vertical Lines show Actual Drawings.",
          {6, 92, 244, 18}},
         {Kind::text,
          "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up 'Number "
          "to Test' Menu.",
          {6, 113, 250, 18}},
         {Kind::ok, "OK", {117, 129, 40, 18}},
     }},
    {111,
     "DIALOG_3",
     "Conjunction Analyses Help",
     {68, 14, 182, 123},
     {
         {Kind::text,
          "Analyze how many Times Numbers were drawn with Particular Number during Indicated "
          "Period of Time.",
          {6, 3, 177, 18}},
         {Kind::text, "Select Time-Period from 'Time-Period' Pop-Up Menu.", {6, 27, 175, 9}},
         {Kind::text, "Possible Selections:", {6, 40, 71, 9}},
         {Kind::text, "1. Past 4 Years", {84, 40, 57, 9}},
         {Kind::text, "2. Past 2 Years", {20, 52, 54, 9}},
         {Kind::text, "3. Past Year", {84, 52, 49, 9}},
         {Kind::text, "4. Past 6 Months", {20, 64, 60, 9}},
         {Kind::text, "5. Past 3 Months", {84, 64, 62, 9}},
         {Kind::text,
          "Select Number to test by Clicking the Left Mouse Button over the Number or Vertical "
          "Line on Graph for that Number.",
          {6, 81, 164, 24}},
         {Kind::ok, "OK", {70, 104, 40, 18}},
     }},
    {112,
     "DIALOG_4",
     "'OVERDUE' Chart Analyses Help",
     {67, 14, 186, 81},
     {
         {Kind::text,
          "Analyze which Numbers are 'OVERDUE' for Drawing and Should be drawn in Near Future, if "
          "there is a Tendency for the Frequencies to become 'Equal'.",
          {6, 3, 172, 26}},
         {Kind::text,
          "Numbers are rated from 0 to 10, 0 meaning very 'HOT' Number, drawn very Often Recently, "
          "and 10 meaning very 'COLD' Number, 'OVERDUE' for Drawing(?).",
          {6, 35, 180, 28}},
         {Kind::ok, "OK", {73, 62, 40, 18}},
     }},
    {113,
     "DIALOG_5",
     "Frequency Chart Help",
     {67, 14, 187, 54},
     {
         {Kind::text,
          "Analyze Number of Times Numbers were drawn from Saturday May 5, 1990 to Selected Date.",
          {6, 3, 175, 18}},
         {Kind::text, "First select End-Date for the Chart, then View the Chart.", {6, 26, 185, 9}},
         {Kind::ok, "OK", {73, 36, 40, 18}},
     }},
    {1131,
     "DIALOG_5A",
     "Frequency Chart - Select Date Help",
     {65, 14, 191, 150},
     {
         {Kind::text,
          "Analyze Number of Times Numbers were drawn from Saturday May 5, 1990 to Selected Date.",
          {6, 3, 172, 18}},
         {Kind::text, "First select End-Date for the Chart.", {6, 23, 118, 9}},
         {Kind::text, "To select Date:", {6, 35, 53, 9}},
         {Kind::text,
          "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 Draws "
          "Back or Forward, or/and",
          {12, 47, 169, 27}},
         {Kind::text,
          "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 "
          "Draw Ahead,8 Draws Ahead, to First Entered Draw (Saturday May 5, 1990), or to Last "
          "Entered Draw.",
          {12, 73, 178, 36}},
         {Kind::text,
          "When Date is selected click on 'View Chart' Button to View the Chart.",
          {6, 115, 169, 18}},
         {Kind::ok, "OK", {75, 131, 40, 18}},
     }},
    {1132,
     "DIALOG_5B",
     "Frequency Chart Help",
     {86, 14, 149, 48},
     {
         {Kind::text,
          "Analyze Number of Times Numbers were drawn from Saturday May 5, 1990 to Selected Date.",
          {6, 3, 137, 27}},
         {Kind::ok, "OK", {54, 29, 40, 18}},
     }},
    {114,
     "DIALOG_6",
     "'PATTERNS' Analyses Help",
     {63, 14, 197, 87},
     {
         {Kind::text, "Analyze 'Patterns' composed from Past Four Year Draws.", {6, 3, 189, 9}},
         {Kind::text,
          "Each Small Vertical Magenta Line represents one Draw of a Number. Numbers are each in "
          "One Row of Magenta Lines. Indicated Number is Highlighted with Yellow Color.",
          {6, 17, 189, 27}},
         {Kind::text,
          "To change Indicated Number click the Left Mouse Button over the Row or Draw of "
          "Interest.",
          {6, 49, 184, 18}},
         {Kind::ok, "OK", {78, 67, 40, 18}},
     }},
    {115,
     "DIALOG_7",
     "Enter New or Change Old Data Help",
     {95, 14, 132, 74},
     {
         {Kind::text,
          "Entering Numbers of New Draw or Changing Number(s) of Old Data.",
          {6, 3, 116, 18}},
         {Kind::text,
          "First Select Date for Input, then Enter New or Change Old Number(s), and Finally Save "
          "the Input.",
          {6, 25, 123, 27}},
         {Kind::ok, "OK", {46, 54, 40, 18}},
     }},
    {1151,
     "DIALOG_7A",
     "Enter New or Change Old Data - Select Date Help",
     {57, 14, 207, 112},
     {
         {Kind::text, "Enter New or Change Old Number(s) (up to 208 Draws Back).", {6, 3, 198, 9}},
         {Kind::text, "First select Date for Changes.", {6, 16, 102, 9}},
         {Kind::text, "To select Date:", {17, 29, 58, 9}},
         {Kind::text,
          "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 "
          "Draw Ahead, 8 Draws Ahead, or to Last Entered Draw.",
          {17, 42, 177, 27}},
         {Kind::text,
          "When Date is selected click on 'Enter/Change Data' Button to do the Input.",
          {6, 74, 192, 18}},
         {Kind::ok, "OK", {83, 92, 40, 18}},
     }},
    {1152,
     "DIALOG_7B",
     "Enter New or Change Old Data Help",
     {18, 14, 280, 123},
     {
         {Kind::text, "Enter New or Change Old Numbers for Selected Date.", {6, 3, 181, 9}},
         {Kind::text,
          "New Numbers: to enter Number click Left Mouse Button over Number. Selected Number will "
          "be inside Red Rectangle.",
          {6, 17, 271, 18}},
         {Kind::text,
          "Old Numbers: to change Regular Number First deselect Unwanted Number by clicking Left "
          "Mouse Button over the Number. Red Rectangle should disappear. Select New Number by "
          "Clicking Left Mouse Button over Desired Number.",
          {6, 38, 262, 27}},
         {Kind::text, "Selected Number will be Inside a Red Rectangle.", {6, 62, 260, 9}},
         {Kind::text,
          "When done, and Input is Valid, Message: 'Data is VALID and CAN be Saved' appears. Now, "
          "save New Input by Clicking 'Save New Data and Exit' (top) Button. To abandon Entering "
          "just Click 'Exit without Saving' Button.",
          {6, 74, 265, 27}},
         {Kind::ok, "OK", {120, 103, 40, 18}},
     }},
    {116,
     "DIALOG_8",
     "Archives and Trend Graph Help",
     {86, 14, 149, 63},
     {
         {Kind::text,
          "Analyze Frequency Trend Graph of Number Drawing from Selected Date.",
          {6, 3, 143, 18}},
         {Kind::text, "First select Start-Date for Graph, then View the Graph.", {6, 24, 140, 18}},
         {Kind::ok, "OK", {54, 42, 40, 18}},
     }},
    {1161,
     "DIALOG_8A",
     "Archives and Trend Graph - Select Date Help",
     {65, 14, 190, 149},
     {
         {Kind::text,
          "Analyze Frequency Trend of Numbers Drawing from Selected Date.",
          {6, 3, 170, 18}},
         {Kind::text, "First select Start-Date for the Graph.", {6, 27, 122, 9}},
         {Kind::text, "To select Date:", {6, 39, 57, 9}},
         {Kind::text,
          "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 Draws "
          "Back or Forward, or/and",
          {10, 49, 165, 27}},
         {Kind::text,
          "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 "
          "Draw Ahead, 8 Draws Ahead, to First Entered Draw (Saturday May 5, 1990), or to the Last "
          "Entered Draw.",
          {10, 74, 176, 36}},
         {Kind::text,
          "When Date is Selected click on 'View Graph' Button to View the Graph.",
          {6, 112, 167, 18}},
         {Kind::ok, "OK", {75, 130, 40, 18}},
     }},
    {1162,
     "DIALOG_8B",
     "Trend Graph Help",
     {76, 14, 169, 101},
     {
         {Kind::text,
          "Graph shows Frequency Trend of Number Drawing between two Indicated Dates.",
          {6, 3, 141, 17}},
         {Kind::text,
          "When Red Line goes Up, it means the Frequency of Drawing a Particular Number was "
          "Increasing, when it goes Down, Frequency was Decreasing.",
          {6, 25, 164, 27}},
         {Kind::text,
          "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up 'Number "
          "to Test' Menu.",
          {6, 55, 128, 27}},
         {Kind::ok, "OK", {64, 81, 40, 18}},
     }},
    {117,
     "DIALOG_9",
     "Skipping Habit Table Help",
     {61, 14, 199, 116},
     {
         {Kind::text,
          "Analyze Skipping Habit of Drawing of Particular Number during Indicated Period of Time.",
          {6, 4, 185, 18}},
         {Kind::text, "Select Time-Period from 'Time-Period' Pop-Up Menu.", {6, 27, 175, 9}},
         {Kind::text, "Possible Selections:", {6, 40, 71, 9}},
         {Kind::text, "1. Past 4 Years", {81, 40, 57, 9}},
         {Kind::text, "2. Past 2 Years", {142, 40, 56, 9}},
         {Kind::text, "3. Past Year", {15, 52, 49, 9}},
         {Kind::text, "4. Past 6 Months", {81, 52, 58, 9}},
         {Kind::text, "5. Past 3 Months", {142, 52, 56, 9}},
         {Kind::text, "6. Since Saturday May 5, 1990.", {15, 64, 105, 9}},
         {Kind::text,
          "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up 'Number "
          "to Test' Menu.",
          {6, 77, 180, 18}},
         {Kind::ok, "OK", {79, 96, 40, 18}},
     }},
    {118,
     "DIALOG_0",
     "Random Number Generator Help",
     {79, 14, 163, 61},
     {
         {Kind::text, "Generate a Set of 6 Random Numbers.", {6, 3, 129, 9}},
         {Kind::text,
          "To generate New Set of Random Numbers click on 'Generate New Random Numbers' Button.",
          {6, 16, 155, 18}},
         {Kind::ok, "OK", {61, 38, 40, 18}},
     }},
    {12,
     "ABOUT",
     "About ",
     {89, 14, 141, 145},
     {
         {Kind::centred, "Marvane 'Lotto 6/48' Analyzer", {21, 15, 99, 9}},
         {Kind::centred, "Version " LOTTO_VERSION, {43, 26, 55, 10}},
         {Kind::icon, "", {62, 40, 16, 16}},
         {Kind::centred, "for MS-Windows 3.0 and Up", {20, 64, 100, 10}},
         {Kind::centred, "Draw history analyzer", {27, 90, 86, 10}},
         {Kind::centred, "Weekly 6 of 48 draws", {33, 102, 74, 10}},
         {Kind::ok, "OK", {50, 121, 40, 18}},
         {Kind::frame, "", {10, 8, 120, 106}},
     }},
};

// These words must equal the ones describe() chooses for real widgets, since the two sides meet
// only as text.
const char* kindName(Kind kind)
{
    // Without a default branch a compiler can warn when a new enumerator is not handled here.
    switch (kind) {
    case Kind::text:
        return "text";
    case Kind::centred:
        return "centred";
    case Kind::icon:
        return "icon";
    case Kind::frame:
        return "frame";
    case Kind::ok:
        return "ok";
    }
    // Reached only by a value outside the enumerators. describe() gives no widget this word, so
    // such an entry can't match.
    return "?";
}

// Builds the line that both sides of the comparison share, so that a failure prints readable
// differences. The OK button of DIALOG_1 becomes: ok "OK" at 142,162 80x36.
std::string describe(const char* kind, const QString& text, const QRect& rect)
{
    return std::string(kind) + " \"" + text.toStdString() + "\" at " + std::to_string(rect.x()) +
           "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
           std::to_string(rect.height());
}

// A control as the user meets it: what it is, what it says and where it stands.
std::string describe(const QWidget& widget)
{
    // The object name decides between the OK button and any other push button, so a button that
    // merely reads OK is reported as "button" and fails the comparison.
    if (const auto* button = qobject_cast<const QPushButton*>(&widget))
        return describe(button->objectName() == "ok" ? "ok" : "button", button->text(),
                        button->geometry());
    // Labels must be tried before frames: QLabel derives from QFrame, so the frame branch would
    // accept them too.
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        // Stays in place when neither a picture nor one of the two exact text styles is found. No
        // table entry has this kind, so a label that is, say, left-aligned but vertically centred
        // shows up as a mismatch.
        const char* kind = "label";
        // A picture settles the kind before wrapping, format and alignment are looked at.
        if (!label->pixmap().isNull())
            kind = "icon";
        else if (label->wordWrap() && label->textFormat() == Qt::PlainText &&
                 label->alignment() == (Qt::AlignLeft | Qt::AlignTop))
            kind = "text";
        else if (label->wordWrap() && label->textFormat() == Qt::PlainText &&
                 label->alignment() == (Qt::AlignHCenter | Qt::AlignTop))
            kind = "centred";
        return describe(kind, label->text(), label->geometry());
    }
    if (const auto* frame = qobject_cast<const QFrame*>(&widget)) {
        // All four properties have to agree. A sunken, thicker or coloured frame is reported as
        // "other frame", which the table never expects.
        const bool blackOutline =
            frame->frameShape() == QFrame::Box && frame->frameShadow() == QFrame::Plain &&
            frame->lineWidth() == 1 && frame->palette().color(QPalette::WindowText) == Qt::black;
        return describe(blackOutline ? "frame" : "other frame", QString(), frame->geometry());
    }
    // Any other widget still produces a line, so an unexpected child makes the lists differ
    // instead of going unnoticed.
    return describe("widget", QString(), widget.geometry());
}

// The font the expected geometry is computed from. It is built here instead of being taken from a
// dialog; the first test checks that the dialogs use the same family and size.
QFont programFont()
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    // A size in pixels keeps the metrics independent of the screen's resolution, which a size in
    // points would not.
    font.setPixelSize(14);
    return font;
}

// Dialog units of a font in pixels: a quarter of the mean width of the 52 Latin letters,
// rounded to whole pixels, across; an eighth of the font height down.
struct Units
{
    // Both are whole pixels, already rounded by unitsOf().
    int charWidth;
    int charHeight;

    // Dividing by 4.0 keeps the fraction for the rounding: with letters 7 px wide, 5 units are
    // 8.75 and become 9, where integer division would give 8. With 8 px letters, 71 units are
    // exactly 142.
    int across(int units) const { return qRound(units * charWidth / 4.0); }
    int down(int units) const { return qRound(units * charHeight / 8.0); }
    // Position and size are rounded separately, so a right edge can differ from the rounded sum.
    // With 7 px letters, x 3 and width 3 give 5 + 5 = 10, while 6 units across give 11.
    QRect pixels(const QRect& units) const
    {
        return {across(units.x()), down(units.y()), across(units.width()), down(units.height())};
    }
};

// Measures the alphabet in both cases as one string and rounds the mean before anything is scaled
// by it.
Units unitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // A total advance of 416 px gives 416 / 52 = 8. Because of the rounding, every total from 390
    // to 441 px gives 8 as well.
    return {qRound(letters / 52.0), metrics.height()};
}

// Works from the table and the units alone and never looks at a dialog, so it can't inherit a
// mistake in the dialog's layout.
std::vector<std::string> expectedControls(const DialogCase& c, const Units& units)
{
    std::vector<std::string> lines;
    for (const Control& control : c.controls)
        lines.push_back(describe(kindName(control.kind), QString::fromLatin1(control.text),
                                 units.pixels(control.units)));
    return lines;
}

// Counterpart of expectedControls(): one line per child widget, in child order, with the geometry
// as it stands.
std::vector<std::string> actualControls(const QDialog& dialog)
{
    std::vector<std::string> lines;
    // Restricting the search to direct children keeps out widgets nested inside a control, which
    // the table does not list and whose geometry would be relative to another parent.
    for (const QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        lines.push_back(describe(*child));
    return lines;
}

// Returns a reference into the constant table, valid for the whole run. The match is exact, unlike
// the lookup in openDialog(), and an unknown name throws, which makes the calling test fail.
const DialogCase& dialogCase(std::string_view name)
{
    // Comparing with a string_view compares characters, not the addresses of the two names.
    for (const DialogCase& c : dialogCases)
        if (c.name == name)
            return c;
    throw std::invalid_argument(std::string(name));
}

// deleteLater() only posts an event, normally handled once control returns to the event loop. The
// tests run no such loop, and processEvents() does not deliver these events either, so they are
// sent here explicitly, for all receivers.
void deleteDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The parent is laid out like a program window: a menu bar, and below it the client area in a
// child named "clientArea".
class DialogResourcesTest : public ::testing::Test
{
protected:
    // Builds a fresh parent window for each test. Its place away from the screen corner makes
    // screen coordinates differ from window coordinates, so mixing them up shows in the placement
    // checks.
    void SetUp() override
    {
        window.move(40, 30);
        window.resize(640, 466);
        // No layout manages the window, so places are set by hand: 25 px of menu bar and 441 px of
        // client area fill the height of 466.
        menuBar->setGeometry(0, 0, 640, 25);
        client->setObjectName("clientArea");
        client->setGeometry(0, 25, 640, 441);
        // Shown last, so that the bar and the client area, created before, appear together with
        // the window.
        window.show();
    }

    // Removes dialogs a test left open, on purpose or because an ASSERT returned early. One that
    // stayed would be application-modal and block input in the tests that follow.
    void TearDown() override
    {
        // Deletion is deferred so that the pointers in this list stay valid while it is walked.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(widget))
                widget->deleteLater();
        deleteDeferred();
    }

    // Must be declared before the two pointers, whose initializers take its address. It owns both
    // children and deletes them when the fixture is destroyed.
    QWidget window;
    QMenuBar* menuBar = new QMenuBar(&window);
    QWidget* client = new QWidget(&window);
};

TEST_F(DialogResourcesTest, EveryHelpCommandOpensItsDialogWithItsControlsInOrder)
{
    // Computed once, since the font is the same for all the dialogs.
    const Units units = unitsOf(programFont());
    for (const DialogCase& c : dialogCases) {
        SCOPED_TRACE(c.name);
        // A wrong name is reported without ending the loop; the dialog opened next is then the one
        // the command really leads to.
        EXPECT_EQ(dialogForCommand(c.command), c.name);
        QPointer<QDialog> dialog = openDialog(dialogForCommand(c.command), &window);
        // Ends the test if there is no dialog, because the lines below dereference it.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName().toStdString(), c.name);
        EXPECT_EQ(dialog->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(dialog->parentWidget(), &window);
        EXPECT_EQ(dialog->font().family(), "DejaVu Sans Condensed");
        EXPECT_EQ(dialog->font().pixelSize(), 14);
        const QSize size(units.across(c.units.width()), units.down(c.units.height()));
        EXPECT_EQ(dialog->size(), size);
        // Equal minimum and maximum sizes are what makes the dialog impossible to resize.
        EXPECT_EQ(dialog->minimumSize(), size);
        EXPECT_EQ(dialog->maximumSize(), size);
        // A top-level widget's position is in screen coordinates, so the client area's corner is
        // mapped to the screen before the scaled offset is added. For DIALOG_1 the units 70, 14
        // put it 140, 28 px from that corner.
        EXPECT_EQ(dialog->pos(), client->mapToGlobal(QPoint(0, 0)) +
                                     QPoint(units.across(c.units.x()), units.down(c.units.y())));
        // Comparing whole lists also catches missing, extra and reordered controls.
        EXPECT_EQ(actualControls(*dialog), expectedControls(c, units));
        // Deleted before the next round, so that modal dialogs do not pile up.
        delete dialog;
    }
}

TEST_F(DialogResourcesTest, DialogUnitsFollowTheFontMetrics)
{
    // DejaVu Sans Condensed at 14 px: the letters average 8 px, a line is 16 px high, so a
    // dialog unit is 2 x 2 pixels.
    const Units units = unitsOf(programFont());
    // The pixel values below hold for these metrics alone. Stopping here names the cause, where a
    // substituted font would otherwise produce a row of puzzling geometry failures.
    ASSERT_EQ(units.charWidth, 8) << "the program font is not installed";
    ASSERT_EQ(units.charHeight, 16) << "the program font is not installed";

    // Pixel rectangles written out by hand, which check the arithmetic of Units itself: the other
    // tests use that arithmetic for their expected values and could not reveal an error in it.
    struct Case
    {
        const char* dialog;
        const char* control; // nullptr: the dialog itself, placed on the client area
        // Relative to the client area for a dialog, and to the dialog for a control.
        QRect pixels;
    };
    // Each value is twice the one in the table above: DIALOG_1 at 70, 14 with 182 x 100 units
    // becomes 140, 28 with 364 x 200 px.
    const Case cases[] = {
        {"DIALOG_1", nullptr, {140, 28, 364, 200}},
        {"DIALOG_1",
         "Analyze how many Times Numbers were drawn during Indicated Period of Time.",
         {12, 12, 314, 36}},
        {"DIALOG_1", "OK", {142, 162, 80, 36}},
        {"DIALOG_7B", nullptr, {36, 28, 560, 246}},
        {"DIALOG_9", "6. Since Saturday May 5, 1990.", {30, 128, 210, 18}},
        {"ABOUT", nullptr, {178, 28, 282, 290}},
        {"ABOUT", "Marvane 'Lotto 6/48' Analyzer", {42, 30, 198, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + (c.control ? c.control : ""));
        QDialog* dialog = openDialog(c.dialog, &window);
        // Subtracting the client area's corner turns the screen position back into the offset
        // written in the case.
        QRect actual = QRect(dialog->pos() - client->mapToGlobal(QPoint(0, 0)), dialog->size());
        if (c.control) {
            const auto children = dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            // Finds the control by its visible text, whether label or button; the first match
            // wins, so a case should use a text that occurs once in its dialog.
            const auto found = std::ranges::find_if(children, [&](const QWidget* child) {
                const auto* label = qobject_cast<const QLabel*>(child);
                const auto* button = qobject_cast<const QPushButton*>(child);
                return (label && label->text() == c.control) ||
                       (button && button->text() == c.control);
            });
            // The iterator is dereferenced next, so a text that is not found has to end the test.
            ASSERT_NE(found, children.end());
            actual = (*found)->geometry();
        }
        EXPECT_EQ(actual, c.pixels);
        delete dialog;
    }
    // The outline has no text to be found by, so its object name is used. Its units 10, 8, 120,
    // 106 double to the values below, and the dialog stays open until TearDown().
    const QRect frame = openDialog("ABOUT", &window)->findChild<QFrame*>("frame")->geometry();
    EXPECT_EQ(frame, QRect(20, 16, 240, 212));
}

// Word-wrapped, every text needs no more lines than its box holds and no line is wider than
// the box: nothing the user should read is cut off.
TEST_F(DialogResourcesTest, EveryTextFitsItsBox)
{
    // Lays each text out again with its label's font and width, so the check does not rely on the
    // label's own size hint.
    for (const DialogCase& c : dialogCases) {
        QDialog* dialog = openDialog(c.name, &window);
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            // The icon's label has no text to measure.
            if (label->text().isEmpty())
                continue;
            SCOPED_TRACE(std::string(c.name) + ": " + label->text().toStdString());
            QTextLayout layout(label->text(), label->font());
            QTextOption option;
            // Breaks at word boundaries only. A single word wider than the box therefore sticks
            // out, and the width check below reports it.
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            int lines = 0;
            // createLine() returns an invalid line once the text is used up, which ends the loop.
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // The width must be set before the next line is created, because it decides how
                // much text this line takes.
                line.setLineWidth(label->width());
                EXPECT_LE(line.naturalTextWidth(), label->width());
                ++lines;
            }
            layout.endLayout();
            EXPECT_LE(lines * QFontMetrics(label->font()).lineSpacing(), label->height())
                << lines << " lines";
        }
        delete dialog;
    }
}

TEST_F(DialogResourcesTest, HelpItemsOpenTheDialogOfTheirCommandFromEveryMenu)
{
    // Follows the whole way from a menu item through its command to the dialog on the screen.
    struct Case
    {
        const char* menu;
        int item;
        const char* dialog;
        const char* caption;
    };
    const Case cases[] = {
        // The main window's help and the Frequency Chart window's help: two dialogs, one
        // caption.
        {"menum", 113, "DIALOG_5", "Frequency Chart Help"},
        {"menu_1", 1132, "DIALOG_5B", "Frequency Chart Help"},
        // One dialog behind differently named items.
        {"menum", 114, "DIALOG_6", "'PATTERNS' Analyses Help"},
        {"menu6", 114, "DIALOG_6", "'PATTERNS' Analyses Help"},
        {"menum", 117, "DIALOG_9", "Skipping Habit Table Help"},
        {"menu9", 117, "DIALOG_9", "Skipping Habit Table Help"},
        {"menum", 118, "DIALOG_0", "Random Number Generator Help"},
        {"menu0", 118, "DIALOG_0", "Random Number Generator Help"},
        {"menum", 12, "ABOUT", "About "},
    };
    const Units units = unitsOf(programFont());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " " + std::to_string(c.item));
        // The callback drops the pointer openDialog() returns, so the dialog has to be picked up
        // from the application afterwards.
        QMenuBar* bar = buildMenuBar(c.menu, &window,
                                     [this](int id) { openDialog(dialogForCommand(id), &window); });
        // Items are found by command number, so their wording in the different menus does not
        // matter.
        QAction* action = findMenuAction(bar, c.item);
        ASSERT_NE(action, nullptr);
        // trigger() runs the callback before it returns. This works only because openDialog()
        // comes back while the dialog is still open; waiting for it to close would hang the test.
        action->trigger();
        // The cast gives null both when nothing modal is open and when the modal widget is not a
        // dialog; the next line catches either.
        QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The object name is what tells DIALOG_5 from DIALOG_5B, whose captions are the same.
        EXPECT_EQ(dialog->objectName().toStdString(), c.dialog);
        EXPECT_EQ(dialog->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(actualControls(*dialog), expectedControls(dialogCase(c.dialog), units));
        delete dialog;
        // The bar goes too, so the next case starts with neither a modal dialog nor an old menu.
        delete bar;
    }
}

TEST_F(DialogResourcesTest, OkEscapeAndTheCloseBoxEachCloseAndDestroyTheDialog)
{
    struct Case
    {
        const char* way;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*close)(QDialog&);
    };
    const Case cases[] = {
        {"OK",
         [](QDialog& dialog) {
             QTest::mouseClick(dialog.findChild<QPushButton*>("ok"), Qt::LeftButton);
         }},
        // Escape pressed while the OK button has the focus reaches the dialog.
        {"Escape",
         [](QDialog& dialog) {
             QPushButton* ok = dialog.findChild<QPushButton*>("ok");
             ok->setFocus();
             QTest::keyClick(ok, Qt::Key_Escape);
         }},
        {"close box", [](QDialog& dialog) { dialog.close(); }},
    };
    for (const Case& c : cases) {
        // Each way of closing is tried on a help dialog and on the About box, which makes six
        // rounds.
        for (const DialogCase& d : {dialogCase("DIALOG_2"), dialogCase("ABOUT")}) {
            SCOPED_TRACE(std::string(c.way) + " " + d.name);
            // The QPointer turns null when the dialog is destroyed, which lets the checks below
            // tell a hidden dialog from a deleted one.
            QPointer<QDialog> dialog = openDialog(d.name, &window);
            ASSERT_TRUE(dialog->isVisible());
            c.close(*dialog);
            // Closing may only schedule the deletion: the click or key handler is still running
            // inside the dialog at that moment, and destroying it there would leave the handler
            // working on a dead object.
            ASSERT_FALSE(dialog.isNull()) << "deleted at once, under the handler that closed it";
            EXPECT_FALSE(dialog->isVisible());
            // Stands in for the return to the event loop, where the scheduled deletion would
            // normally happen.
            deleteDeferred();
            EXPECT_TRUE(dialog.isNull());
            // The application must accept input again, and closing the dialog must not have taken
            // its parent along.
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_TRUE(window.isVisible());
        }
    }
}

TEST_F(DialogResourcesTest, TheDialogIsApplicationModalWithCaptionAndCloseBoxOnly)
{
    // A window of the program that is not the dialog's parent: it too takes no input while a
    // dialog is open.
    QWidget other;
    other.move(300, 300);
    auto* button = new QPushButton("x", &other);
    button->setGeometry(10, 10, 50, 30);
    // Showing the window creates its native handle, which clickOther() needs.
    other.show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    const auto clickOther = [&] {
        // The click goes to the native window and not straight to the button, so that it takes the
        // delivery path on which modality blocks input. The point 20, 20 lies inside the button,
        // which covers 50 x 30 px from 10, 10.
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QCoreApplication::processEvents();
    };

    QPointer<QDialog> dialog = openDialog("DIALOG_4", &window);
    // Window modality would block the parent but not an unrelated window such as this one, so the
    // exact kind matters.
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), dialog.data());
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // With this attribute set, closing the dialog also schedules its deletion, so callers need not
    // keep the pointer.
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));
    clickOther();
    // Zero clicks prove something only together with the last check, where the same click arrives
    // once the dialog is gone.
    EXPECT_EQ(clicks, 0);

    dialog->close();
    // The dialog is destroyed before the second click, so no trace of its modality remains.
    deleteDeferred();
    clickOther();
    EXPECT_EQ(clicks, 1);
}

TEST_F(DialogResourcesTest, TheDialogIsPlacedOnTheClientAreaOfItsParent)
{
    // Without a "clientArea" child the client area begins below the parent's menu bar, or at
    // the parent's own corner when it has none.
    QWidget withMenuBar;
    withMenuBar.move(100, 60);
    withMenuBar.resize(640, 480);
    auto* bar = new QMenuBar(&withMenuBar);
    // The height of 22 differs from the 25 px of the fixture's bar, so an offset taken from the
    // wrong window would show.
    bar->setGeometry(0, 0, 640, 22);
    withMenuBar.show();
    QWidget plain;
    plain.move(120, 90);
    plain.resize(640, 480);
    plain.show();

    struct Case
    {
        const char* parent;
        QWidget* widget;
        // The expected corner of the client area in screen coordinates, computed after the windows
        // have been moved and shown.
        QPoint clientOrigin;
    };
    const Case cases[] = {
        {"program window", &window, client->mapToGlobal(QPoint(0, 0))},
        {"menu bar only", &withMenuBar, withMenuBar.mapToGlobal(QPoint(0, 22))},
        {"plain widget", &plain, plain.mapToGlobal(QPoint(0, 0))},
    };
    const Units units = unitsOf(programFont());
    const DialogCase& about = dialogCase("ABOUT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent);
        QDialog* dialog = openDialog("ABOUT", c.widget);
        // The same offset, 89, 14 units or 178, 28 px at 2 px per unit, must be added to each
        // origin.
        EXPECT_EQ(dialog->pos(), c.clientOrigin + QPoint(units.across(about.units.x()),
                                                         units.down(about.units.y())));
        delete dialog;
    }
}

TEST_F(DialogResourcesTest, NamesMatchWithoutRegardToCase)
{
    const std::pair<const char*, const char*> spellings[] = {
        {"dialog_5a", "DIALOG_5A"}, {"About", "ABOUT"}, {"Dialog_0", "DIALOG_0"}};
    for (const auto& [spelling, name] : spellings) {
        SCOPED_TRACE(spelling);
        QDialog* dialog = openDialog(spelling, &window);
        // The dialog carries the table's spelling, not the caller's: asking for dialog_5a yields
        // DIALOG_5A.
        EXPECT_EQ(dialog->objectName().toStdString(), name);
        EXPECT_EQ(dialog->windowTitle().toStdString(), dialogCase(name).caption);
        delete dialog;
    }
}

TEST_F(DialogResourcesTest, UnknownNamesThrowAndOtherCommandsHaveNoDialog)
{
    // Only letter case is forgiven: a bare prefix, a longer number or a trailing blank is not
    // matched, and names of other resources are no dialogs.
    for (const char* name : {"", "DIALOG", "DIALOG_10", "DIALOG_5C", "DIALOG_1 ", "ABOUT ", "menum",
                             "MV", "BITMAP_1"}) {
        SCOPED_TRACE(std::string("\"") + name + "\"");
        EXPECT_THROW(openDialog(name, &window), std::invalid_argument);
    }
    // A failed call must not leave a modal dialog behind, which would block the program.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Many of these are direct neighbours of real commands, such as 108 and 119 around 109 to 118.
    // The answer is an empty name and no exception, but openDialog() throws on an empty name, so a
    // caller has to test for it first.
    for (int id : {0, 1, 11, 13, 108, 119, 1130, 1133, 1150, 1160, 1163, 1013, 601, 11115}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(dialogForCommand(id).empty());
    }
}

TEST_F(DialogResourcesTest, TheIconAndBitmapAreCompiledIn)
{
    // A path starting with a colon is read from the resources built into the program. A picture
    // that can't be loaded has size 0 x 0, so the size check also proves that it was found.
    const QPixmap icon(iconPath());
    EXPECT_EQ(iconPath(), ":/mv.xpm");
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(bitmapPath(), ":/bitmap_1.xpm");
    EXPECT_EQ(QPixmap(bitmapPath()).size(), QSize(149, 170));
    // The About box shows the icon at its own size.
    QDialog* dialog = openDialog("ABOUT", &window);
    // The icon's box of 16 x 16 units is 32 x 32 px with the program font, so the picture fills it
    // without scaling.
    EXPECT_EQ(dialog->findChild<QLabel*>("icon")->pixmap().size(), QSize(32, 32));
}

// A screen reader reads out a dialog's free texts by their accessible names, but only those of
// three words or more: the About box's version line is heard with the program's name, and its
// label still shows the version alone.
TEST_F(DialogResourcesTest, TheAboutBoxIsReadWithItsVersionLine)
{
    QDialog* dialog = openDialog("ABOUT", &window);
    std::vector<std::string> heard;
    for (QLabel* label : dialog->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // Asks through the accessibility interface, as a screen reader does, because this name can
        // differ from the text the label shows.
        const QString name = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        // Skipping empty parts keeps double blanks from counting as words and gives the icon's
        // empty name a count of zero.
        if (name.split(u' ', Qt::SkipEmptyParts).size() >= 3)
            heard.push_back(name.toStdString());
    }
    // The names come in child order. The version stands in the first one, joined to the program's
    // name.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"Marvane 'Lotto 6/48' Analyzer, Version " LOTTO_VERSION,
                                        "for MS-Windows 3.0 and Up", "Draw history analyzer",
                                        "Weekly 6 of 48 draws"}));
    const auto labels = dialog->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    // Looks through the visible texts, so it fails if the version label were emptied or reworded
    // to suit the spoken name.
    EXPECT_NE(std::ranges::find(labels, QString("Version " LOTTO_VERSION), &QLabel::text),
              labels.end());
}

} // namespace
} // namespace lotto
