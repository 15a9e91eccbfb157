#!/usr/bin/env bash
# Saved draws outlive the program, also when it is killed. With real clicks: enter the draw of
# a new week, save and quit; start again and find it (it is the latest stored draw, so the entry
# window for the latest draw shows its numbers framed in red); correct it, kill the program with
# SIGKILL as soon as the entry window has closed, start again and find the correction.
# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

store="$XDG_DATA_HOME/lotto648/draws.sqlite"
selectTitle="Enter New or Change Old Data - Select Date"
entryTitle="Enter New Data"

clickNumber() { clickClient $((41 * (($1 - 1) / 7) + 60)) $((39 * (($1 - 1) % 7) + 158)); }

openMain()
{
    startProgram
    readGeometry "$(waitForWindow "$programPid")"
}

# From the main window to the entry window of the latest stored draw (or, with "new", of the
# next week).
openEntry()
{
    clickButton 339 365 229 35 # "Enter New or Change Old Data"
    waitForTitle "$selectTitle"
    [[ ${1:-} == new ]] && clickButton 160 310 150 40 # "1 Draw Ahead"
    clickButton 318 310 310 60                        # "Enter/Change Data"
    waitForTitle "$entryTitle"
}

# The entry window shows exactly the numbers given framed in red (a frame's left edge lies at
# x = 41c + 47..50 in the middle of the cell's height).
expectChosen()
{
    local shot="$LOTTO_OUTPUT_DIR/draw_entry-$1.png" tries n wanted colour wrong
    shift
    for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
        screenshot "$shot"
        wrong=""
        for ((n = 1; n <= 48; ++n)); do
            wanted=c0c0c0
            [[ " $* " == *" $n "* ]] && wanted=ff0000
            colour=$(pixelOf "$shot" $((windowX + 41 * ((n - 1) / 7) + 48)) \
                $((clientTop + 39 * ((n - 1) % 7) + 159)) | tr 'A-F' 'a-f')
            [[ $colour == "$wanted" ]] || wrong+=" $n:$colour"
        done
        [[ -z $wrong ]] && return
        sleep 0.2
    done
    fail "the entry window does not show $* chosen; wrong cells:$wrong (see $shot)"
}

quit()
{
    clickButton 353 356 279 80 # "Exit without Saving"
    waitForTitle "$selectTitle"
    clickButton 318 370 310 60 # "Exit"
    readGeometry "$(waitForWindow "$programPid")"
    clickButton 259 260 120 70 # "Exit Program"
    waitForExit "$programPid"
    [[ $exitStatus -eq 0 ]] || fail "exit code $exitStatus"
}

startX

# 1. The draw of the new week, March 1, 1997, saved, and the program quit.
openMain
openEntry new
expectChosen new-empty
for n in 44 2 19 23 31 7; do clickNumber "$n"; done
expectChosen new-entered 2 7 19 23 31 44
clickButton 353 140 279 80 # "Save New Data and Exit"
waitForClosed "$entryTitle"
[[ -s $store ]] || fail "no store at $store after the save"
waitForTitle "$selectTitle"
clickButton 318 370 310 60 # "Exit"
readGeometry "$(waitForWindow "$programPid")"
clickButton 259 260 120 70 # "Exit Program"
waitForExit "$programPid"
[[ $exitStatus -eq 0 ]] || fail "exit code $exitStatus"

# 2. After a new start the new week's draw is the latest stored one.
openMain
openEntry
expectChosen restarted 2 7 19 23 31 44

# 3. It is corrected (19 becomes 20), and the program killed as soon as the window closed.
clickNumber 19
clickNumber 20
clickButton 353 140 279 80 # "Save New Data and Exit"
waitForClosed "$entryTitle"
kill -KILL "$programPid"
waitForExit "$programPid"
[[ $exitStatus -eq $((128 + 9)) ]] || fail "the program ended with $exitStatus, not by SIGKILL"

# 4. After the kill the correction is there.
openMain
openEntry
expectChosen after-kill 2 7 20 23 31 44
quit
echo "a new week's draw and its correction survived a restart and a SIGKILL"
