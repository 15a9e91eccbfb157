/*
 * Keeps the list of open windows and carries out what commands do to them. A command id goes to
 * runCommand together with the session and the kinds of the open windows, and apply performs the
 * effects that come back, one after another. Windows join and leave the list through enter and
 * leave, and both end by setting the active view from the last window in the list. Code that opens
 * or closes a window must therefore go through these two, or the view and the list would disagree.
 */
#include "window_stack.h"

#include "core/window_kind_table.h"
#include "program_state.h"
#include "program_window.h"
#include "resources.h"
#include "window_activation.h"
#include "window_kinds.h"

#include <QApplication>
#include <algorithm>
#include <utility>

namespace lotto {

// Only the list moves. state_ keeps pointing at this stack's own state, and the exchange leaves
// the other stack empty, so that no window is listed in both.
WindowStack& WindowStack::operator=(WindowStack&& other) noexcept
{
    windows_ = std::exchange(other.windows_, {});
    return *this;
}

std::vector<ViewKind> WindowStack::kinds() const
{
    std::vector<ViewKind> open;
    open.reserve(windows_.size());
    for (const ProgramWindow* window : windows_)
        open.push_back(window->kind());
    return open;
}

void WindowStack::enter(ProgramWindow& window)
{
    windows_.push_back(&window);
    showInnermostKind();
    // The period analyses start at the first period each time they open.
    if (kindInfo(window.kind()).resetsPeriod)
        state_->session.period = 1;
}

// A window that is not in the list is ignored. This matters after closeInnermost, which takes the
// window out early: the call made when the window is destroyed then finds nothing to remove.
void WindowStack::leave(ProgramWindow& window)
{
    const auto at = std::ranges::find(windows_, &window);
    if (at == windows_.end())
        return;
    windows_.erase(at);
    showInnermostKind();
}

void WindowStack::showInnermostKind()
{
    state_->session.activeView = windows_.empty() ? ViewKind::none : windows_.back()->kind();
}

// The table is asked once, before the first effect runs. apply looks the innermost window up anew
// for each effect, so a repaint that follows a close reaches the window beneath.
void WindowStack::command(ProgramWindow& window, int id)
{
    for (const CommandEffect& effect : runCommand(state_->session, kinds(), window.kind(), id))
        if (!apply(window, effect))
            return;
}

// False when the effects after this one must not run: a save that failed.
bool WindowStack::apply(ProgramWindow& from, const CommandEffect& effect)
{
    using Kind = CommandEffect::Kind;
    ProgramWindow* innermost = this->innermost();
    if (!innermost)
        return true;
    switch (effect.kind) {
    case Kind::openWindow:
        open(effect.view);
        return true;
    case Kind::closeInnermost:
        closeInnermost();
        return true;
    case Kind::repaint:
        innermost->requestRepaint();
        return true;
    case Kind::refresh:
        innermost->refresh();
        return true;
    // The dialog belongs to the window the command was delivered to, which need not be the
    // innermost one. A command without a dialog gives an empty name and opens nothing.
    case Kind::openDialog:
        if (std::string_view dialog = dialogForCommand(effect.command); !dialog.empty())
            openDialog(dialog, &from);
        return true;
    case Kind::greyItems:
    case Kind::enableItems:
        setItemsEnabled(effect.window, effect.items, effect.kind == Kind::enableItems);
        return true;
    case Kind::saveAndClose:
        return innermost->saveAndClose();
    case Kind::newRandomPick:
        if (state_->kinds)
            state_->kinds->pickRandomNumbers(state_->randomPicks);
        return true;
    case Kind::exitProgram:
        exitProgram();
        return true;
    }
    return true;
}

void WindowStack::open(ViewKind kind)
{
    // The parent must be read before create: constructing the new window enters it in the list,
    // and innermost() would then return the new window itself.
    ProgramWindow* parent = innermost();
    if (!parent || !state_->kinds)
        return;
    ProgramWindow* window = state_->kinds->create(kind, *parent, *state_);
    window->show();
    window->raise();
    activateOnceShown(*window);
}

void WindowStack::closeInnermost()
{
    ProgramWindow* window = innermost();
    ProgramWindow* parent = window ? window->owner() : nullptr;
    if (!window || !parent)
        return;
    // The window leaves the stack at once, so that the innermost window and the active view are
    // right even before Qt gets round to deleting it.
    leave(*window);
    // Set before close(), which delivers the close event before it returns.
    window->closing_ = true;
    window->close();
    // The window beneath shows again; a date selection window redraws, as its draw may have
    // changed.
    if (isDateSelect(parent->kind()))
        parent->paintAll();
    parent->activateWindow();
}

// The main window's close ends the program, whichever window asked.
void WindowStack::exitProgram()
{
    // front() needs a window in the list; apply has already returned when there is none.
    ProgramWindow* main = windows_.front();
    main->closing_ = true;
    main->close();
}

void WindowStack::setItemsEnabled(WindowLevel level, std::span<const int> items, bool enabled)
{
    // The level serves as the index in the list, outermost 0. With two windows open, level 2 names
    // no window and the call does nothing.
    const auto at = static_cast<std::size_t>(level);
    if (at >= windows_.size())
        return;
    for (int item : items)
        windows_[at]->setMenuItemEnabled(item, enabled);
}

void WindowStack::closeAnalysisWindows()
{
    // The loop ends because deleting a window makes it call leave, which shortens the list.
    while (windows_.size() > 1)
        delete windows_.back();
}

void WindowStack::bringToFront()
{
    if (windows_.empty())
        return;
    QWidget* main = windows_.front();
    // Clears the minimised bit alone, so that a maximised window comes back maximised.
    if (main->windowState() & Qt::WindowMinimized)
        main->setWindowState(main->windowState() & ~Qt::WindowMinimized);
    // An open modal dialog blocks input to the windows beneath, so it goes before the innermost
    // window.
    QWidget* front = QApplication::activeModalWidget();
    if (!front)
        front = innermost();
    front->raise();
    front->activateWindow();
}

} // namespace lotto
