/*
 * Builds a warning box that blocks input to the program's other windows, yet returns to the caller
 * at once.
 */
#include "problem_message.h"

#include <QMessageBox>

namespace lotto {

QMessageBox* showProblem(QWidget* parent, const QString& title, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box->setObjectName("problemMessage");
    // The box deletes itself on closing, so callers must not keep the returned pointer beyond
    // that.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    return box;
}

} // namespace lotto
