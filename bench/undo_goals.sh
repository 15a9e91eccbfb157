#!/usr/bin/env bash
# Times `lotto648 undo` of an import of all 4 681 weeks against that import itself, as whole
# processes, and checks the goal: the undo's median at most the import's. Each round imports a
# results file in which every week of the calendar differs from what the history holds (356
# corrections of built-in weeks and 4 325 new weeks, one change), then undoes it, which takes
# every week of it back, so that the next round's import is the whole change again. Both run on
# the same store, which grows by both alike.
#
# The runs are timed in rounds (bench/startup/rounds): each round runs both commands once, one
# after the other, so that the machine's speed, which drifts here over minutes, slows both alike.
#
# Usage: bench/undo_goals.sh [build folder, default build/] [runs, default 20]
# Exits 0 when the goal is met, 1 when it is missed, 2 when it cannot measure.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-20}
program="$build/lotto648"
makeStore="$build/bench/startup/make_full_store"
rounds="$build/bench/startup/rounds"

# shellcheck source=process_goals.sh
. "$root/bench/process_goals.sh"
requireBinaries "$program" "$makeStore" "$rounds"
privateFolders undo-goals

# The results file: a store whose every week differs from the built-in history (the full store
# with one pass of corrections over all weeks), exported.
mkdir -p "$work/source/lotto648"
"$makeStore" "$work/source/lotto648/draws.sqlite" 9006
XDG_DATA_HOME="$work/source" "$program" export "$work/all-weeks.csv"
weeks=$(($(wc -l <"$work/all-weeks.csv") - 1))
[[ $weeks -eq 4681 ]] || {
    echo "the results file holds $weeks weeks, not 4681" >&2
    exit 2
}
said=$("$program" import "$work/all-weeks.csv" --replace)
[[ $said == "added 4325, corrected 356, unchanged 0" ]] || {
    echo "the import said: $said" >&2
    exit 2
}
"$program" undo >"$work/undone.txt"
undone=$(head -1 "$work/undone.txt")
[[ $undone == "took back change 1 (import), 4681 weeks:" ]] || {
    echo "the undo said: $undone" >&2
    exit 2
}

"$rounds" "$runs" -n import "$program" import "$work/all-weeks.csv" --replace \
    -n undo "$program" undo >"$work/times.tsv"

import=$(median import)
undo=$(median undo)
ratio=$(ratioOf "$undo" "$import")
judge "$ratio" 1.0
echo "whole processes, median of $runs runs, a change of all 4 681 weeks:"
printf '  %-8s %7.1f ms\n' import "$import"
printf '  %-8s %7.1f ms  %sx the import (goal 1.0x)  %s\n' undo "$undo" "$ratio" "$verdict"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$missed"
