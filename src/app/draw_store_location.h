#pragma once

// The start-up helpers around the store: how its path is shown, how the program loads it, and
// how it tells the user that it could not.
#include "data/store_location.h"

#include <string>

class QString;
class QWidget;

namespace lotto {

struct ProgramState;

// A path of the store's folder as the user reads it in a message.
QString displayedPath(const std::string& path);

// Reads the saved draws over the built-in history of `state`.
void loadSavedDraws(ProgramState& state, const std::string& path);

// Tells the user once, over `window`, when the saved draws could not be used.
void reportStoreProblem(const ProgramState& state, QWidget* window);

} // namespace lotto
