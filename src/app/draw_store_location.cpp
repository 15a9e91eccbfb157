/*
 * Loads the saved draws into the program state and, when that leaves a problem text, shows it with
 * an ending that depends on whether the store will be tried again.
 */
#include "draw_store_location.h"

#include "problem_message.h"
#include "program_state.h"

#include <QFile>
#include <QString>

namespace lotto {

QString displayedPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

void loadSavedDraws(ProgramState& state, const std::string& path)
{
    // This replaces the savedDraws object that reportStoreProblem reads, so loading has to come
    // before reporting.
    state.savedDraws = SavedDraws::open(path, state.history);
}

void reportStoreProblem(const ProgramState& state, QWidget* window)
{
    const std::string& problem = state.savedDraws.problem();
    // An empty text means there is nothing to report, and no message appears.
    if (problem.empty())
        return;
    // A busy file or a full disk is sound: it is read again at the next save.
    showProblem(window, "Saved Draws Not Used",
                QString::fromStdString(problem) +
                    (state.savedDraws.retrying()
                         ? "\n\nThe program goes on with the draws it was built with."
                         : "\n\nThe program goes on with the draws it was built with. Saving is "
                           "off until the file is mended or moved away; the program leaves it "
                           "exactly as it is."));
}

} // namespace lotto
