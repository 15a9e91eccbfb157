#pragma once

#include "core/command_table.h"
#include "core/session_state.h"

#include <cstddef>
#include <span>
#include <vector>

namespace lotto {

class ProgramWindow;
struct ProgramState;

// The open windows, outermost first: the main window, then at most a first-level and a
// second-level analysis window. The stack alone opens and closes them, carries out the effects
// that the command table returns, and sets the active view: it is always the kind of the
// innermost window (none while the main window is the only one), so that the innermost window
// is a lookup and agrees with it.
class WindowStack
{
public:
    using Windows = std::vector<ProgramWindow*>;

    explicit WindowStack(ProgramState& state) : state_(&state) {}
    WindowStack(const WindowStack&) = delete;
    WindowStack& operator=(const WindowStack&) = delete;
    // A fresh program state takes over from this one: its windows (none, as it is fresh) come
    // along, and the stack goes on serving the state it is part of.
    WindowStack& operator=(WindowStack&& other) noexcept;
    ~WindowStack() = default;

    Windows::const_iterator begin() const { return windows_.begin(); }
    Windows::const_iterator end() const { return windows_.end(); }
    std::size_t size() const { return windows_.size(); }
    bool empty() const { return windows_.empty(); }
    ProgramWindow* operator[](std::size_t level) const { return windows_[level]; }
    ProgramWindow* front() const { return windows_.front(); }
    ProgramWindow* back() const { return windows_.back(); }
    ProgramWindow* innermost() const { return windows_.empty() ? nullptr : windows_.back(); }
    // The kinds of the open windows, outermost first, as the command table takes them.
    std::vector<ViewKind> kinds() const;

    // The window base enters each window as it is constructed, over the innermost one, and
    // takes it out as it is destroyed.
    void enter(ProgramWindow& window);
    void leave(ProgramWindow& window);

    // Asks the command table what `id`, delivered to `window`, means in the active view and
    // carries out the effects in the order given.
    void command(ProgramWindow& window, int id);
    // Destroys the analysis windows, innermost first, so that each goes while the one it
    // belongs to still exists; the main window stays.
    void closeAnalysisWindows();
    // Restores the main window if it was minimised (its analysis windows come back with it)
    // and raises and activates the innermost window, or the dialog that holds the input.
    void bringToFront();

private:
    bool apply(ProgramWindow& from, const CommandEffect& effect);
    void open(ViewKind kind);
    void closeInnermost();
    void exitProgram();
    void setItemsEnabled(WindowLevel level, std::span<const int> items, bool enabled);
    void showInnermostKind();

    ProgramState* state_;
    Windows windows_;
};

} // namespace lotto
