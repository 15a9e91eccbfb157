#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace lotto {

// Tells the user about a problem the program cannot mend by itself (saved draws it cannot use,
// a draw it could not save). Application-modal and shown without an event loop of its own, like
// the program's dialogs; it closes with its OK button.
QMessageBox* showProblem(QWidget* parent, const QString& title, const QString& text);

} // namespace lotto
