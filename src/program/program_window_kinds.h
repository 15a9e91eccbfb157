#pragma once

#include "app/window_kinds.h"

namespace lotto {

// The program's windows: which class serves each kind, and the random pick.
class ProgramWindowKinds : public WindowKinds
{
public:
    ProgramWindow* create(ViewKind kind, ProgramWindow& parent, ProgramState& state) const override;
    void pickRandomNumbers(RandomPicks& picks) const override;
};

} // namespace lotto
