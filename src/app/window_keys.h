#pragma once

class QKeyEvent;
class QWidget;

namespace lotto {

class ProgramWindow;

// The keyboard of every window. Keys deliver the command ids of the buttons and menu items
// they stand for to ProgramWindow::command, so that the greying, the active-view checks and
// the inert states hold for them exactly as for clicks:
// - Escape: Exit; F1: the window's help; Up, Down, + and -: Number UP and DN (the next or
//   previous number where the chart picks it); the digits: the period; Enter and Space in the
//   random generator; in the date selections the arrows, Page Up and Down, Home, End and Enter
//   (the table in core/key_commands.h); Tab reaches the buttons, and these keys still act on
//   the window while one has the focus;
// - Ctrl+C: the window's picture, as `render` draws it (no focus mark), onto the clipboard;
// - F10 and a lone Alt: the first menu of the menu bar, walked by the arrows; once the menus
//   close the keys are the window's again;
// - the main window: Tab and the arrows move among the buttons (the arrows as the buttons
//   lie), Space and Enter press them, F1 opens the Help menu.
// Returns true when the key was taken.
bool handleWindowKey(ProgramWindow& window, QKeyEvent* event);
bool handleWindowKeyRelease(ProgramWindow& window, QKeyEvent* event);

// Sets up the keys of a window, once, when it is made: a menu bar that keeps the focus after
// its menus have closed hands every key on to the window, so that the keyboard never stays
// trapped in it; a button that Tab has focused hands the window's keys on to it.
void watchWindowKeys(ProgramWindow& window);

// Rings the bell for a key that does nothing.
void ringBell();
// The bells rung so far (tests).
int bellsRung();

} // namespace lotto
