#!/usr/bin/env bash
# Saved draws outlive the program, also when it is killed. With real clicks: enter the draw of
# a new week, save and quit; start again and find it (it is the latest stored draw, so the entry
# window for the latest draw shows its numbers framed in red); correct it, kill the program with
# SIGKILL as soon as the entry window has closed, start again and find the correction.
# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

store="$XDG_DATA_HOME/lotto648/draws.sqlite"

quit()
{
    clickButton 353 356 279 80 # "Exit without Saving"
    exitFromSelection
}

startX

# 1. The draw of the new week, March 1, 1997, saved, and the program quit.
openMain
openEntry new
expectChosen new-empty
for n in 44 2 19 23 31 7; do clickNumber "$n"; done
expectChosen new-entered 2 7 19 23 31 44
saveEntry
[[ -s $store ]] || fail "no store at $store after the save"
exitFromSelection

# 2. After a new start the new week's draw is the latest stored one.
openMain
openEntry
expectChosen restarted 2 7 19 23 31 44

# 3. It is corrected (19 becomes 20), and the program killed as soon as the window closed.
clickNumber 19
clickNumber 20
saveEntry
killProgram

# 4. After the kill the correction is there.
openMain
openEntry
expectChosen after-kill 2 7 20 23 31 44
quit
echo "a new week's draw and its correction survived a restart and a SIGKILL"
