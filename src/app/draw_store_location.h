#pragma once

#include <string>

class QWidget;

namespace lotto {

struct ProgramState;

// Where the program keeps its saved draws: draws.sqlite in the per-user data folder
// ($XDG_DATA_HOME/lotto648, by default ~/.local/share/lotto648).
std::string drawStorePath();
// Creates the folder of drawStorePath() when it is missing, for the commands that write.
void createDrawStoreFolder();

// Reads the saved draws over the built-in history of `state`.
void loadSavedDraws(ProgramState& state, const std::string& path);

// Tells the user once, over `window`, when the saved draws could not be used.
void reportStoreProblem(const ProgramState& state, QWidget* window);

} // namespace lotto
