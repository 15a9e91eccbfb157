#pragma once

#include "program_window.h"

namespace lotto {

// The frame shared by the thirteen analysis windows: owned by the window that opened it,
// caption only, fixed 640 x 480 exactly over its owner, with the title and menu of its kind.
// Constructing one puts it on the stack of open windows, which makes it the active view (and,
// for the period analyses, resets the period to 1).
class AnalysisWindow : public ProgramWindow
{
    Q_OBJECT

public:
    AnalysisWindow(ProgramState& state, ProgramWindow& owner, ViewKind kind);
};

} // namespace lotto
