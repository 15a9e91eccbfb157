#!/usr/bin/env bash
# A second copy started while one runs ends at once with exit code 0 and maps no window; the
# first copy keeps its window and still answers a click on "Exit Program".
# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

startX
startProgram
first=$programPid
firstWindow=$(waitForWindow "$first")

# Every window mapped on the screen while the second copy runs shows up in this log.
events="$work/events.log"
xev -root -event substructure -event property >"$events" 2>&1 &
watcher=$!
started+=("$watcher")
# The log is live once it reports a change made after xev started.
for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
    xprop -root -f LOTTO_E2E_PROBE 8s -set LOTTO_E2E_PROBE "$tries"
    grep -q LOTTO_E2E_PROBE "$events" && break
    sleep 0.1
done
grep -q LOTTO_E2E_PROBE "$events" || fail "xev did not start watching the screen"

startProgram
second=$programPid
waitForExit "$second"
kill "$watcher"
wait "$watcher" 2>/dev/null || true
[[ $exitStatus -eq 0 ]] || fail "the second copy ended with exit code $exitStatus"
if grep -q '^MapNotify' "$events"; then
    grep -A2 '^MapNotify' "$events" >&2
    fail "a window was mapped while the second copy ran"
fi

isRunning "$first" || fail "the first copy ended when the second started"
window=$(waitForWindow "$first")
[[ $window == "$firstWindow" ]] || fail "the first copy's window changed ($firstWindow -> $window)"
readGeometry "$window"
clickClient $((259 + 60)) $((260 + 35))
waitForExit "$first"
[[ $exitStatus -eq 0 ]] || fail "the first copy ended with exit code $exitStatus"
echo "the second copy ended at once with 0 and showed nothing; the first ran on"
