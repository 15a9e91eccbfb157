#!/usr/bin/env bash
# A draw typed into the entry window of a new week, with real keys:
# - a pause of 1.3 s between the two digits of 17 does not split it, and the first digit shows
#   in its box while it waits (the box is not there before a key);
# - Backspace with the 2 of "30 2" waiting takes back the 2 alone, so 5 then stands alone;
# - 38 typed twice is picked and dropped again;
# then the six numbers are saved with Enter, and `export` holds them.
# Keys go to the window that has the input focus, which needs a window manager to hand it over.
# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

requireWindowManager

# Types `keys` into the window that has the focus.
typeKeys() { xdotool type --delay 120 "$1"; }

# The box of the waiting digit at client (560, 67)-(598, 103): "absent" (no box at all),
# "empty" (a red box, nothing in it) or "digit" (a red box with the digit); the last
# screenshot is kept as $LOTTO_OUTPUT_DIR/typing-`name`.png.
expectTypingBox()
{
    local shot="$LOTTO_OUTPUT_DIR/typing-$1.png" wanted=$2 tries edge inside seen
    for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
        screenshot "$shot"
        edge=$(pixelOf "$shot" $((windowX + 561)) $((clientTop + 85)) | tr 'A-F' 'a-f')
        inside=$(convert "$shot" -crop "30x28+$((windowX + 564))+$((clientTop + 71))" +repage \
            -format '%k' info:)
        case $edge/$inside in
        c0c0c0/1) seen=absent ;;
        ff0000/1) seen=empty ;;
        ff0000/*) seen=digit ;;
        *) seen="edge $edge with $inside colours inside" ;;
        esac
        [[ $seen == "$wanted" ]] && return
        sleep 0.2
    done
    fail "the box of the waiting digit is $seen, not $wanted (see $shot)"
}

startX
openMain
openEntry new
entryWindow=$(waitForWindow "$programPid" "$entryTitle")
for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$entryWindow" ]] && break
    sleep 0.1
done
[[ $(xdotool getwindowfocus 2>/dev/null) == "$entryWindow" ]] ||
    fail "the entry window did not get the input focus"
expectTypingBox before-keys absent

# 1. A pause does not split a number.
typeKeys 1
expectTypingBox waiting digit
sleep 1.3
typeKeys 7
expectTypingBox ended empty
expectChosen pause 17

# 2. Backspace with a digit waiting takes back that digit only.
typeKeys "30 2"
xdotool key --clearmodifiers BackSpace
typeKeys "5 "
expectChosen backspace 5 17 30

# 3. A number typed again is dropped.
typeKeys "38 "
expectChosen repeat-picked 5 17 30 38
typeKeys "38 "
expectChosen repeat-dropped 5 17 30

# The rest of the draw, saved with Enter.
typeKeys "2 44 9"
expectChosen typed 2 5 9 17 30 44
xdotool key --clearmodifiers Return
waitForClosed "$entryTitle"
exitFromSelection
"$LOTTO_PROGRAM" export >"$work/export.csv" || fail "export failed"
grep -qx '1997-03-01,2,5,9,17,30,44' "$work/export.csv" ||
    fail "export has no draw 1997-03-01,2,5,9,17,30,44: $(tail -n 2 "$work/export.csv")"
echo "a pause, Backspace on a waiting digit and a repeat typed the draw that was meant"
