#!/usr/bin/env bash
# The program from the keyboard alone, with no mouse event at all:
# - the weekly job: Tab to "Enter New or Change Old Data", Enter, Right to the new week, Enter,
#   type "3 9 17 26 38 44", Enter saves, Escape back, Tab to "Exit Program", Enter; `export`
#   then holds the new week's draw;
# - F10 opens the menu bar, the arrows walk to Help and Enter opens a help dialog, whose Enter
#   closes it;
# - Ctrl+C in the Frequency Chart puts its picture on the clipboard, the same picture as
#   `render frequency-chart` draws.
# Keys go to the window that has the input focus, which needs a window manager to hand it over.
# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

requireWindowManager
command -v xclip >/dev/null || fail "missing tool: xclip (tools/setup.sh installs it)"

# Presses keys in the window that has the focus, one after the other.
press()
{
    local key
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.1
    done
}

startMain()
{
    startProgram
    mainWindow=$(waitForWindow "$programPid")
    # Keys only once the window manager has given the window the focus.
    local tries
    for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
        [[ $(xdotool getwindowfocus 2>/dev/null) == "$mainWindow" ]] && return
        sleep 0.1
    done
    fail "the main window did not get the input focus"
}

startX
# The pointer rests away from every window of the program (a hover would change a button's
# picture); it is moved, never clicked.
xdotool mousemove 1000 740

# 1. The weekly job.
startMain
# The buttons in the order of their creation: the ninth is "Enter New or Change Old Data".
press Tab Tab Tab Tab Tab Tab Tab Tab Tab Return
waitForWindow "$programPid" "$selectTitle" >/dev/null
press Right Return
waitForWindow "$programPid" "$entryTitle" >/dev/null
xdotool type --delay 120 "3 9 17 26 38 44"
press Return
waitForClosed "$entryTitle"
press Escape
waitForClosed "$selectTitle"
# The focus is back on the ninth button: "Random Generator", then "Exit Program".
press Tab Tab Return
waitForExit "$programPid"
[[ $exitStatus -eq 0 ]] || fail "exit code $exitStatus"
"$LOTTO_PROGRAM" export >"$work/export.csv" || fail "export failed"
grep -qx '1997-03-01,3,9,17,26,38,44' "$work/export.csv" ||
    fail "export has no draw 1997-03-01,3,9,17,26,38,44: $(tail -n 2 "$work/export.csv")"
echo "a draw entered, saved and the program quit from the keyboard alone"

# 2. F10, the arrows to Help and a help dialog; from here on with the built-in draws alone, as
# the program and `render` both read them.
export XDG_DATA_HOME="$work/data-built-in"
mkdir -m 0700 "$XDG_DATA_HOME"
startMain
press F10 Right Down Return
dialog=""
for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
    dialog=$(xdotool search --all --onlyvisible --pid "$programPid" --name 'Help$' 2>/dev/null |
        head -n 1 || true)
    [[ -n $dialog ]] && break
    sleep 0.1
done
[[ -n $dialog ]] || fail "F10, Right, Down and Enter opened no help dialog"
echo "F10 and the arrows opened \"$(xdotool getwindowname "$dialog")\""
press Return
for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
    [[ -z $(xdotool search --all --onlyvisible --pid "$programPid" --name 'Help$' 2>/dev/null) ]] &&
        break
    sleep 0.1
done
[[ $tries -lt $((waitSeconds * 10)) ]] || fail "Enter did not close the help dialog"

# 3. Ctrl+C in the Frequency Chart: from the main window's own focus, Tab five times reaches
# "Frequency Chart"; Enter opens its date selection on the latest draw, Enter again the chart.
press Tab Tab Tab Tab Tab Return
waitForWindow "$programPid" "Frequency Chart - Select Date" >/dev/null
press Return
waitForWindow "$programPid" "Frequency Chart" >/dev/null
sleep 0.3
press ctrl+c
copied="$LOTTO_OUTPUT_DIR/keyboard-clipboard.png"
rendered="$LOTTO_OUTPUT_DIR/keyboard-render.png"
for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
    xclip -selection clipboard -t image/png -o >"$copied" 2>/dev/null && [[ -s $copied ]] && break
    sleep 0.1
done
[[ -s $copied ]] || fail "Ctrl+C put no image on the clipboard"
"$LOTTO_PROGRAM" render frequency-chart -o "$rendered" || fail "render failed"
[[ $(identify -format '%wx%h' "$copied") == "$(identify -format '%wx%h' "$rendered")" ]] ||
    fail "the clipboard holds $(identify -format '%wx%h' "$copied"), render draws $(identify -format '%wx%h' "$rendered")"
differing=$(compare -metric AE "$copied" "$rendered" null: 2>&1 || true)
[[ $differing == 0 ]] ||
    fail "the clipboard's picture differs from render's in $differing pixels ($copied, $rendered)"
echo "Ctrl+C copied the Frequency Chart exactly as render draws it"
press Escape
waitForClosed "Frequency Chart"
press Escape
waitForClosed "Frequency Chart - Select Date"
wmctrl -i -c "$mainWindow"
waitForExit "$programPid"
[[ $exitStatus -eq 0 ]] || fail "exit code $exitStatus"
