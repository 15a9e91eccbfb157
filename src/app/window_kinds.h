#pragma once

#include "core/session_state.h"
#include "program_state.h"

namespace lotto {

class ProgramWindow;

// What the shell needs from the window layers above it: constructing the window of a kind and
// making a random pick. The program's composition root implements it.
class WindowKinds
{
public:
    virtual ~WindowKinds() = default;
    // Constructs (but does not show) the analysis window of `kind` with `parent` as its owner.
    virtual ProgramWindow* create(ViewKind kind, ProgramWindow& parent,
                                  ProgramState& state) const = 0;
    virtual void pickRandomNumbers(RandomPicks& picks) const = 0;
};

} // namespace lotto
