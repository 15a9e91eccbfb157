#include "draw_entry_window.h"

#include "app/announcer.h"
#include "app/problem_message.h"
#include "app/window_accessibility.h"
#include "app/window_keys.h"
#include "core/command_ids.h"
#include "core/text_format.h"
#include "data/draw_calendar.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

namespace lotto {

namespace {

// The frame of a chosen number inside its grid cell.
void drawChosenFrame(Canvas& canvas, int number, Colour colour)
{
    const GridCell cell = gridCellOf(number);
    canvas.drawFrame(41 * cell.column + 47, 39 * cell.row + 146, 41 * cell.column + 73,
                     39 * cell.row + 172, 4, colour);
}

} // namespace

DrawEntryWindow::DrawEntryWindow(ProgramState& state, ProgramWindow& owner)
    : AnalysisWindow(state, owner, ViewKind::drawEntry)
{
    entry = slotsOf(state.history.recentRow(state.session.selectedRow));
    followPicks();
    static constexpr ButtonSpec buttons[] = {
        {cmd::saveNewData, "Save New Data and Exit", 353, 140, 279, 80},
        {cmd::exitSecondLevel, "Exit without Saving", 353, 356, 279, 80},
    };
    addButtons(buttons);
}

void DrawEntryWindow::paint(Canvas& canvas)
{
    using namespace colours;
    const SessionState& session = state.session;
    canvas.setBackColour(lightGrey);
    canvas.drawFrame(1, 1, 636, 438, 3, red);
    canvas.drawBox(355, 244, 630, 332, 5, red);

    canvas.setTextColour(darkBlue);
    canvas.drawText(373, 260, "Use  Left Mouse Button  to  Select  or");
    canvas.drawText(373, 280, "Deselect  Numbers.    Unwanted  Old");
    canvas.drawText(373, 300, "Numbers Should be First Deselected.");
    canvas.drawText(41, 7, "Enter New Data for:");
    canvas.setTextColour(yellow);
    canvas.drawText(80, 33, DrawCalendar::drawDateText(session.selectedDraw));

    for (int i = 1; i <= numbersPerDraw; ++i)
        canvas.drawBox(48 * i - 4, 67, 48 * i + 34, 103, 3, red);

    canvas.setTextColour(darkBlue);
    for (int r = 0; r <= 6; ++r) {
        for (int c = 0; c <= 6; ++c) {
            if (7 * c + r >= highestNumber)
                continue;
            const int n = 7 * c + r + 1;
            canvas.drawFrame(41 * c + 41, 39 * r + 141, 41 * c + 78, 39 * r + 176, 3, darkBlue);
            canvas.drawText(41 * c + 52, 39 * r + 151, numberText(n, 2));
        }
    }
    // A repaint wipes out no frame: the grid it has just drawn holds none.
    drawEntryArea(canvas, 0);
}

// A click on the grid picks or drops the number of its cell at once, and takes back a digit
// that waits; one on the empty cell picks nothing but still redraws the entry area.
void DrawEntryWindow::onLeftButtonDown(int x, int y)
{
    if (!clickReachesGrid(x, y) || !takesInput())
        return;
    waiting_ = -1;
    pickOrDrop(numberAtClick(x, y));
}

void DrawEntryWindow::refreshArea(Canvas& canvas)
{
    drawEntryArea(canvas, dropped_);
}

// Input reaches the entry, as it reaches every command, only while the entry is the active
// view and no dialog holds the program's input.
bool DrawEntryWindow::takesInput() const
{
    if (state.session.activeView != ViewKind::drawEntry)
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal->isAncestorOf(this);
}

void DrawEntryWindow::pickOrDrop(int number)
{
    if (!takesInput())
        return;
    const bool dropped = dropOrPick(entry, number).dropped;
    dropped_ = dropped ? number : 0;
    message_ = clickMessage(number, dropped);
    followPicks();
    command(cmd::refreshEntry);
}

// The entry, the frames of the chosen numbers and whether the six make a draw, after wiping
// out the frame of the number `dropped` (0 for none).
void DrawEntryWindow::drawEntryArea(Canvas& canvas, int dropped) const
{
    using namespace colours;
    canvas.setBackColour(lightGrey);
    if (dropped != 0)
        drawChosenFrame(canvas, dropped, lightGrey);

    canvas.setTextColour(blue);
    for (int i = 1; i <= numbersPerDraw; ++i)
        canvas.drawText(48 * i + 3, 77, slotText(entry[static_cast<std::size_t>(i - 1)]), 4);
    for (int n : entry)
        if (n != 0)
            drawChosenFrame(canvas, n, red);

    if (valid()) {
        canvas.drawText(62, 114, "    Data is VALID and CAN be Saved   ", 37);
    } else {
        canvas.setTextColour(red);
        canvas.drawText(65, 114, "Data is INVALID and CAN'T be Saved", 34);
    }
    if (typed_)
        drawTyping(canvas);
}

// The digit that waits for the key that ends its number, in a box like the entry's own; the
// box is empty while none waits.
void DrawEntryWindow::drawTyping(Canvas& canvas) const
{
    using namespace colours;
    canvas.setTextColour(darkBlue);
    canvas.drawText(373, 77, "Number being typed:");
    canvas.drawBox(560, 67, 598, 103, 3, red);
    if (waiting_ >= 0) {
        canvas.setTextColour(blue);
        canvas.drawText(567, 77, "  " + std::to_string(waiting_) + "_", 4);
    }
}

// "Save New Data and Exit" saves only six numbers that make a draw; the window closes once they
// are on disk.
bool DrawEntryWindow::saveAndClose()
{
    return valid() && save();
}

bool DrawEntryWindow::save()
{
    SessionState& session = state.session;
    // A draw stored out of order and saved without a click goes in sorted; the entry on screen
    // keep their order in case the save fails and the window stays open.
    EntrySlots sorted = entry;
    exchangeSort(sorted);
    if (auto failed = state.savedDraws.save(state.history, session.selectedRow, drawOf(sorted))) {
        showProblem(this, "Draw Not Saved", QString::fromStdString(*failed));
        return false;
    }
    // The new week's draw is now the latest stored draw, row 208, at the same archive index;
    // the selection beneath stays on it, so that "1 Draw Ahead" leads to the next new week.
    if (session.selectedRow == DrawHistory::newDrawRow)
        session.selectedRow = DrawHistory::ringSize;
    if (owner())
        announceOnReturn(*owner(), savedWords(session.selectedDraw, sorted));
    return true;
}

} // namespace lotto

namespace lotto {

ViewDescription DrawEntryWindow::description() const
{
    ViewDescription view = describeEntry(state.history, state.session, entry);
    for (std::string& fact : typingFacts(waiting_, message_))
        view.facts.push_back(std::move(fact));
    return view;
}

void DrawEntryWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        AnalysisWindow::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        applyKey(TypingKey::digit, key - Qt::Key_0);
        return;
    }
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Comma:
        applyKey(TypingKey::separator, 0);
        return;
    case Qt::Key_Backspace:
        applyKey(TypingKey::backspace, 0);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        applyKey(TypingKey::enter, 0);
        return;
    default:
        AnalysisWindow::keyPressEvent(event);
    }
}

// Applies a typed key: a number is picked or dropped as a click on its cell would, a refused
// key rings the bell, and the entry area is redrawn with the digit that waits, so that the
// screen reader hears the message.
void DrawEntryWindow::applyKey(TypingKey key, int digit)
{
    if (!takesInput()) {
        ringBell();
        return;
    }
    if (key == TypingKey::digit)
        typed_ = true;
    followPicks();
    const TypingStep step = typeKey(entry, picks.empty() ? 0 : picks.back(), waiting_, key, digit);
    waiting_ = step.waiting;
    switch (step.action) {
    case TypingAction::none:
        return;
    case TypingAction::pick:
    case TypingAction::drop:
        pickOrDrop(step.number);
        return;
    case TypingAction::save:
        message_.clear();
        command(cmd::saveNewData);
        return;
    case TypingAction::refuse:
        ringBell();
        // The same refusal again is said again: the screen reader hears of changes only.
        if (message_ == step.message) {
            message_.clear();
            announceViewChange(*this);
        }
        break;
    case TypingAction::wait:
    case TypingAction::cancel:
        break;
    }
    message_ = step.message;
    dropped_ = 0;
    command(cmd::refreshEntry);
}

// Keeps the order of picking: numbers that left the entry leave the list, new ones join it at
// the end (the numbers of a stored draw count as picked in their stored order).
void DrawEntryWindow::followPicks()
{
    std::erase_if(picks, [this](int n) { return std::ranges::find(entry, n) == entry.end(); });
    for (int n : entry)
        if (n != 0 && std::ranges::find(picks, n) == picks.end())
            picks.push_back(n);
}

} // namespace lotto
