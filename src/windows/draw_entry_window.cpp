#include "draw_entry_window.h"

#include "app/announcer.h"
#include "app/problem_message.h"
#include "app/window_accessibility.h"
#include "app/window_keys.h"
#include "core/command_ids.h"
#include "core/text_format.h"
#include "data/draw_calendar.h"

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
    state.session.clickX = 0;
    state.session.clickY = 0;
    static constexpr ButtonSpec buttons[] = {
        {cmd::saveNewData, "Save New Data and Exit", 353, 140, 279, 80},
        {cmd::exitSecondLevel, "Exit without Saving", 353, 356, 279, 80},
    };
    addButtons(buttons);

    typingPause.setSingleShot(true);
    typingPause.setInterval(1000);
    connect(&typingPause, &QTimer::timeout, this, [this] { typeNumber(typing.finish()); });
}

void DrawEntryWindow::paint(Canvas& canvas)
{
    using namespace colours;
    SessionState& session = state.session;
    canvas.setBackColour(lightGrey);
    canvas.drawFrame(1, 1, 636, 438, 3, red);
    canvas.drawBox(355, 244, 630, 332, 5, red);
    // Off the grid, so that the refresh at the end picks nothing.
    session.clickX = 1000;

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
    drawEntryArea(canvas);
}

void DrawEntryWindow::onLeftButtonDown(int x, int y)
{
    state.session.clickX = x;
    state.session.clickY = y;
    if (clickReachesGrid(x, y))
        command(cmd::refreshEntry);
}

void DrawEntryWindow::refreshArea(Canvas& canvas)
{
    drawEntryArea(canvas);
}

// Picks or drops the number under the last click, then shows the entry, the frames of the
// chosen numbers and whether the six make a draw.
void DrawEntryWindow::drawEntryArea(Canvas& canvas)
{
    using namespace colours;
    canvas.setBackColour(lightGrey);
    const int hit = numberAtClick(state.session.clickX, state.session.clickY);
    if (dropOrPick(entry, hit).dropped)
        drawChosenFrame(canvas, hit, lightGrey);

    canvas.setTextColour(blue);
    for (int i = 1; i <= numbersPerDraw; ++i)
        canvas.drawText(48 * i + 3, 77, slotText(entry[static_cast<std::size_t>(i - 1)]), 4);
    for (int n : entry)
        if (n != 0)
            drawChosenFrame(canvas, n, red);

    valid_ = isCompleteEntry(entry);
    if (valid_) {
        canvas.drawText(62, 114, "    Data is VALID and CAN be Saved   ", 37);
    } else {
        canvas.setTextColour(red);
        canvas.drawText(65, 114, "Data is INVALID and CAN'T be Saved", 34);
    }
}

// "Save New Data and Exit" saves only six numbers that make a draw.
void DrawEntryWindow::saveAndClose()
{
    if (valid_)
        save();
}

void DrawEntryWindow::save()
{
    SessionState& session = state.session;
    // A draw stored out of order and saved without a click goes in sorted; the entry on screen
    // keep their order in case the save fails and the window stays open.
    EntrySlots sorted = entry;
    exchangeSort(sorted);
    if (auto failed = state.savedDraws.save(state.history, session.selectedRow, drawOf(sorted))) {
        showProblem(this, "Draw Not Saved", QString::fromStdString(*failed));
        return;
    }
    // The new week's draw is now the latest stored draw, row 208, at the same archive index;
    // the selection beneath stays on it, so that "1 Draw Ahead" leads to the next new week.
    if (session.selectedRow == DrawHistory::newDrawRow)
        session.selectedRow = DrawHistory::ringSize;
    if (owner())
        announceOnReturn(*owner(), savedWords(session.selectedDraw, sorted));
    command(cmd::exitSecondLevel);
}

} // namespace lotto

namespace lotto {

ViewDescription DrawEntryWindow::description() const
{
    return describeEntry(state.history, state.session, entry);
}

void DrawEntryWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        AnalysisWindow::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        typingPause.stop();
        const int number = typing.digit(key - Qt::Key_0);
        if (number >= 0)
            typeNumber(number);
        else
            typingPause.start();
        return;
    }
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Comma:
        typingPause.stop();
        typeNumber(typing.finish());
        return;
    case Qt::Key_Backspace:
        typingPause.stop();
        typing.finish();
        followPicks();
        if (picks.empty() || state.session.activeView != ViewKind::drawEntry)
            ringBell();
        else
            clickNumber(picks.back());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        typingPause.stop();
        typeNumber(typing.finish());
        const bool saves = valid_ && state.session.activeView == ViewKind::drawEntry;
        command(cmd::saveNewData);
        if (!saves)
            ringBell();
        return;
    }
    default:
        AnalysisWindow::keyPressEvent(event);
    }
}

// A typed number acts as a click on its cell; one out of range, or a seventh number, rings the
// bell. -1 is no number at all (a separator with nothing typed before it).
void DrawEntryWindow::typeNumber(int number)
{
    if (number < 0)
        return;
    if (number < lowestNumber || number > highestNumber ||
        state.session.activeView != ViewKind::drawEntry) {
        ringBell();
        return;
    }
    const bool full = std::ranges::find(entry, 0) == entry.end();
    const bool held = std::ranges::find(entry, number) != entry.end();
    clickNumber(number);
    if (full && !held)
        ringBell();
}

// The click in the middle of the number's cell.
void DrawEntryWindow::clickNumber(int number)
{
    followPicks();
    const GridCell cell = gridCellOf(number);
    leftButtonDown(41 * cell.column + 58, 39 * cell.row + 159);
    followPicks();
}

// Keeps the order of picking: numbers that left the entry leave the list, new ones join it at
// the end (the numbers of a stored draw, and those clicked, count as picked in their order).
void DrawEntryWindow::followPicks()
{
    std::erase_if(picks, [this](int n) { return std::ranges::find(entry, n) == entry.end(); });
    for (int n : entry)
        if (n != 0 && std::ranges::find(picks, n) == picks.end())
            picks.push_back(n);
}

} // namespace lotto
