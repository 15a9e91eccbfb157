#pragma once

#include <string>

class QAccessibleEvent;
class QMenu;

namespace lotto {

class ProgramWindow;

// What the windows draw, for a screen reader: each window's client area tells, through Qt's
// accessibility interfaces (read over AT-SPI on Linux), the facts of its description and its
// chart or table as a table of rows and cells (ProgramWindow::description), the table through
// Qt's table interface. Nothing is read from the pixels. What a window says aloud is said by
// moving the accessible focus, never the keyboard focus, onto one of two voice lines at the end
// of its client area that carry the words (announcer.h tells why).

// Makes the client areas of the windows answer with their descriptions. Once per run; later
// calls do nothing.
void installWindowAccessibility();

// After the window has drawn: tells the screen reader which facts and cells changed, as a live
// region would, and, while the window is the active one, says the facts that changed (or, the
// first time, its summary) as Orca hears it (announcer.h). Costs nothing while no assistive
// technology listens.
void announceViewChange(ProgramWindow& window);

// The window has come to the front: says its summary.
void announceActivation(ProgramWindow& window);

// Says `words` for the window, as a change it drew would be said.
void announce(ProgramWindow& window, const std::string& words);

// Says that `menu`, open in the window's menu bar, is a menu, with the item it is on.
void announceMenu(ProgramWindow& window, const QMenu& menu);

// Says `words` when the window next comes to the front, before its summary: what a window
// over it did as it closed ("saved ...").
void announceOnReturn(ProgramWindow& window, std::string words);

// Hands every announcement to `watcher` instead, also while no assistive technology listens
// (tests); nullptr goes back to the platform.
using AnnouncementWatcher = void (*)(QAccessibleEvent* event);
void watchAnnouncements(AnnouncementWatcher watcher);

} // namespace lotto
