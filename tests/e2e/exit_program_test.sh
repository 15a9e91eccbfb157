#!/usr/bin/env bash
# A click on "Exit Program" (client (259,260), 120 x 70) ends the program with exit code 0.
# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

startX
startProgram
window=$(waitForWindow "$programPid")
readGeometry "$window"
clickClient $((259 + 60)) $((260 + 35))
waitForExit "$programPid"
[[ $exitStatus -eq 0 ]] || fail "exit code $exitStatus after \"Exit Program\""
echo "\"Exit Program\" ended the program with exit code 0"
