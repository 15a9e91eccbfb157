#pragma once

class QWidget;

namespace lotto {

// Gives the keyboard to `window`, just shown, once it is on the screen, unless by then the
// keyboard has gone to a window already: the window manager may give it to a new window
// itself, and the user may have gone on to another window since (a slow machine maps a window
// late). Asking after that would take the keyboard back from where the user put it, and
// Alt+F4 meant for the main window would close the new one instead.
void activateOnceShown(QWidget& window);

} // namespace lotto
