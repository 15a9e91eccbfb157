#pragma once

class QAccessibleEvent;

namespace lotto {

class ProgramWindow;

// What the windows draw, for a screen reader: each window's client area tells, through Qt's
// accessibility interfaces (read over AT-SPI on Linux), the facts of its description and its
// chart or table as a table of rows and cells (ProgramWindow::description). Nothing is read
// from the pixels.

// Makes the client areas of the windows answer with their descriptions. Once per run; later
// calls do nothing.
void installWindowAccessibility();

// After the window has drawn: tells the screen reader which facts and cells changed, as a live
// region would. Costs nothing while no assistive technology listens.
void announceViewChange(ProgramWindow& window);

// Hands every announcement to `watcher` instead, also while no assistive technology listens
// (tests); nullptr goes back to the platform.
using AnnouncementWatcher = void (*)(QAccessibleEvent* event);
void watchAnnouncements(AnnouncementWatcher watcher);

} // namespace lotto
