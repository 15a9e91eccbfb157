#!/usr/bin/env bash
# A copy killed with SIGKILL leaves its lock and its socket behind; the next start must still
# show its window, and a start after that is a second copy.
# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

startX
startProgram
killed=$programPid
waitForWindow "$killed" >/dev/null
kill -KILL "$killed"
waitForExit "$killed"
[[ $exitStatus -eq $((128 + 9)) ]] || fail "the killed copy ended with $exitStatus, not by SIGKILL"

startProgram
next=$programPid
window=$(waitForWindow "$next")
# The killed copy's socket is stale as well: the new copy listens in its place, so a later start
# is still a second copy that ends with 0 and leaves the new copy running.
startProgram
waitForExit "$programPid"
[[ $exitStatus -eq 0 ]] || fail "a start after the new copy ended with exit code $exitStatus"
isRunning "$next" || fail "the new copy ended when a later start knocked"
readGeometry "$window"
clickClient $((259 + 60)) $((260 + 35))
waitForExit "$next"
[[ $exitStatus -eq 0 ]] || fail "the copy started after the kill ended with exit code $exitStatus"
echo "after SIGKILL of a running copy the next start showed its window"
