#!/usr/bin/env bash
# The backup advice of the readme, followed as a user would: a draw saved in the entry window,
# the program killed with SIGKILL (the save may sit in the journal), started and quit with "Exit
# Program"; then draws.sqlite alone, copied without its side files, holds the save.
# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

store="$XDG_DATA_HOME/lotto648/draws.sqlite"

startX

openMain
openEntry new
for n in 44 2 19 23 31 7; do clickNumber "$n"; done
saveEntry
killProgram

openMain
clickButton 259 260 120 70 # "Exit Program"
waitForExit "$programPid"
[[ $exitStatus -eq 0 ]] || fail "exit code $exitStatus"

backup="$work/backup"
mkdir -p "$backup/lotto648"
cp "$store" "$backup/lotto648/draws.sqlite"
XDG_DATA_HOME="$backup" "$LOTTO_PROGRAM" export >"$work/backup.csv" ||
    fail "the copy of draws.sqlite alone cannot be read"
[[ $(tail -1 "$work/backup.csv") == "1997-03-01,2,7,19,23,31,44" ]] ||
    fail "the copy of draws.sqlite alone ends with $(tail -1 "$work/backup.csv"), not the saved draw"
echo "after a SIGKILL, a start and Exit Program, draws.sqlite alone held the saved draw"
