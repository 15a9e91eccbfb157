#!/usr/bin/env bash
# Times `lotto648 fairness` against `lotto648 check` over the longest history there can be,
# 4 681 weeks, as whole processes, and checks the goal: the fairness report at most 1.5 times
# the check (medians). Beside them, for the record and without a goal: the report as JSON, with
# its picture, and with the pairs simulated over 10 000 fair histories on every core.
#
# The runs are timed in rounds (bench/startup/rounds): each round runs every command once, so
# that a drift of the machine's speed slows all of them alike and their ratios hold.
#
# Usage: bench/fairness_goals.sh [build folder, default build/] [runs, default 40]
# Exits 0 when the goal is met, 1 when it is missed, 2 when it cannot measure.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-40}
program="$build/lotto648"
makeStore="$build/bench/startup/make_full_store"
rounds="$build/bench/startup/rounds"
goal=1.5

# shellcheck source=process_goals.sh
. "$root/bench/process_goals.sh"
requireBinaries "$program" "$makeStore" "$rounds"

privateFolders fairness-goals

"$makeStore" "$work/data/lotto648/draws.sqlite"
draws=$("$program" fairness --json | awk -F ': ' '/^  "draws"/ { sub(",", "", $2); print $2 }')
[[ $draws -ge 4600 ]] || {
    echo "the history holds $draws draws, not the 4 681 weeks' worth" >&2
    exit 2
}

"$rounds" "$runs" -n check "$program" check 3 11 19 27 35 42 \
    -n fairness "$program" fairness \
    -n "fairness --json" "$program" fairness --json \
    -n "fairness --picture" "$program" fairness --picture "$work/counts.png" \
    -n "fairness --simulate" "$program" fairness --simulate >"$work/times.tsv"

check=$(median check)
echo "whole processes over $draws draws, median of $runs runs:"
printf '  %-20s %8.1f ms\n' check "$check"
for name in fairness "fairness --json" "fairness --picture" "fairness --simulate"; do
    time=$(median "$name")
    ratio=$(ratioOf "$time" "$check")
    if [[ $name != fairness ]]; then
        printf '  %-20s %8.1f ms  %sx the check (no goal)\n' "$name" "$time" "$ratio"
        continue
    fi
    judge "$ratio" "$goal"
    printf '  %-20s %8.1f ms  %sx the check (goal %sx)  %s\n' "$name" "$time" "$ratio" "$goal" \
        "$verdict"
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$missed"
