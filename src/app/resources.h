#pragma once

#include <QString>
#include <functional>
#include <string_view>

class QAction;
class QDialog;
class QImage;
class QMenuBar;
class QWidget;

namespace lotto {

// Menus and dialogs are data: tables keyed by resource name ("menum", "menu2", "DIALOG_5A",
// "ABOUT", ...). Resource names match without regard to case.

// Builds the menu bar of a menu resource. Every item's action carries its command id
// (QAction::data()) and hands it to `deliver` when triggered. Throws std::invalid_argument for
// an unknown name.
QMenuBar* buildMenuBar(std::string_view menuName, QWidget* parent,
                       const std::function<void(int)>& deliver);
// The action of command `id` anywhere in the bar (sub-popups included), or nullptr.
QAction* findMenuAction(const QMenuBar* bar, int id);

// The dialog resource a help or About command opens ("DIALOG_1" for 109, "ABOUT" for 12), or
// an empty view for any other id.
std::string_view dialogForCommand(int id);
// Builds the dialog of a resource with `parent` as parent, shows it application-modal without
// nesting an event loop (shown, not exec()ed) and deletes it when it closes. Throws
// std::invalid_argument for an unknown name.
QDialog* openDialog(std::string_view dialogName, QWidget* parent);

// The program icon "MV" and the main window's bitmap "BITMAP_1".
QString iconPath();   // ":/mv.xpm"
QString bitmapPath(); // ":/bitmap_1.xpm"
// The same two pictures compiled into the program as ready pixels: reading them needs neither
// the resource system nor the image format plugins, whose discovery would cost the start-up a
// millisecond and more, nor parsing the XPM text. The images share the program's constant
// data; a change to one makes it a copy of its own.
QImage iconImage();
QImage bitmapImage();

} // namespace lotto
