#pragma once

#include "session_state.h"
#include "window_kind_table.h"

#include <span>
#include <string>
#include <vector>

namespace lotto {

// What a command asks of the windows, for the stack of open windows to carry out in the order
// given.
struct CommandEffect
{
    enum class Kind
    {
        openWindow,     // construct and show the window of `view` over the innermost one
        closeInnermost, // close the innermost window; the one beneath becomes the active view
        repaint,        // ask the innermost window for a repaint of its chart rectangle
        refresh,        // the innermost window redraws the area of refresh `command` at once
        openDialog,     // show the help or About dialog of `command` over the window that got it
        greyItems,      // grey `items` in the menu of the open window at `window`
        enableItems,    // enable them again
        saveAndClose,   // the innermost window saves what it holds; the effects after it,
                        // which close it, run only once it has saved
        newRandomPick,  // make a new random pick
        exitProgram     // close the main window, which ends the program
    };

    Kind kind;
    ViewKind view = ViewKind::none;
    int command = 0;
    WindowLevel window = WindowLevel::main;
    std::span<const int> items{};

    friend bool operator==(const CommandEffect& a, const CommandEffect& b);
};

using CommandEffects = std::vector<CommandEffect>;

// "refresh 11117", "grey first {301 302}", ...: one effect as a line of text.
std::string describe(const CommandEffect& effect);

// The command table of the whole program. Takes the session, the kinds of the open windows
// (outermost first: the main window, then at most a first-level and a second-level window; the
// last one matches activeView), the kind of the window the id came to and the id; changes the
// session as the command says and returns what the windows must do. Commands that do not fit
// activeView change nothing and ask for nothing. It does not deal with windows, menus or
// dialogs itself.
CommandEffects runCommand(SessionState& session, std::span<const ViewKind> openKinds, ViewKind from,
                          int id);

// The items a first-level window greys in the main window's menu while it is open: the About
// item and every help item of "menum".
std::span<const int> mainWindowMenuItems();
// The "Go Back" and "Go Forward" items a second-level window greys in its date selection.
std::span<const int> goMenuItems();

} // namespace lotto
