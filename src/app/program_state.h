#pragma once

#include "core/random_picks.h"
#include "core/session_state.h"
#include "data/draw_history.h"
#include "data/saved_draws.h"
#include "text_cell_cache.h"
#include "window_stack.h"

namespace lotto {

class WindowKinds;

// Everything the windows share for the whole run. Owned by main and handed to every window.
struct ProgramState
{
    DrawHistory history;
    // Where saved draws last between runs. saveDraw goes through it, so that memory changes only
    // once the draw is on disk. Without a file (tests) saves change memory only.
    SavedDraws savedDraws;
    SessionState session;
    RandomPicks randomPicks{};

    // The texts the windows' surfaces have rendered, shared by every window: a few hundred
    // labels per chart fit many times over, also on a double-density screen.
    TextCellCache textCells{8u << 20};

    // Builds the windows of each kind; set up by main (or a test) before the main window.
    const WindowKinds* kinds = nullptr;

    // The open windows, outermost first; the innermost one is the active view.
    WindowStack openWindows{*this};
};

} // namespace lotto
