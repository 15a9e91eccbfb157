#pragma once

#include "session_state.h"

namespace lotto {

// The keys the windows answer, apart from the typing of numbers in the draw entry window and
// the keys of the widgets themselves (menus, focused buttons).
enum class Key
{
    escape,
    enter,
    left,
    right,
    pageUp,
    pageDown,
    home,
    end,
    up,
    down,
    plus,
    minus,
    digit, // with the digit 0..9
    help,  // F1
    space,
};

// What a key does in a window: the command it delivers, exactly as the matching button or menu
// item would, and whether that command is given again until the selection stops moving (Home
// in the entry date selection, which has no "First Entered Draw" button and reaches its first
// row by "8 Draws Back").
struct KeyAction
{
    int command = 0; // 0: the key does nothing in this window
    bool repeatWhileMoving = false;
};

// The action of `key` in a window of `kind`. It knows nothing of the state: the command table
// decides, as for a click, whether the command fits the active view.
KeyAction keyAction(ViewKind kind, Key key, int digit = 0);

} // namespace lotto
