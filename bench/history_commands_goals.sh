#!/usr/bin/env bash
# Times `lotto648 log` and `lotto648 add` as whole processes, beside `lotto648 --version` in the
# same rounds, which is the floor of a process that loads Qt, and checks the goals: each at most
# 1.3 times the floor (medians). Both run on the largest store there can be, 4 681 weeks with
# 10 000 versions; the add also on a store as a user's after a year of weekly saves. Every
# measured add is a real, durable correction of one week: each round saves two other sets of
# numbers in it, one after the other. Beside the log runs bare_scan, which only opens the store
# and steps through its rows in SQLite: the least that any listing of them takes, shown without
# a goal.
#
# The runs are timed in rounds (bench/startup/rounds): each round runs every command once, so
# that the machine's speed, which drifts here by a third over minutes, cannot pass for a
# difference between the floor and a command.
#
# Usage: bench/history_commands_goals.sh [build folder, default build/] [runs, default 40]
# Exits 0 when both goals are met, 1 when one is missed, 2 when it cannot measure.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-40}
program="$build/lotto648"
makeStore="$build/bench/startup/make_full_store"
bareScan="$build/bench/startup/bare_scan"
rounds="$build/bench/startup/rounds"
goal=1.3

# shellcheck source=process_goals.sh
. "$root/bench/process_goals.sh"
requireBinaries "$program" "$makeStore" "$bareScan" "$rounds"

privateFolders history-goals

"$makeStore" "$work/data/lotto648/draws.sqlite" 10000
versions=$("$program" log --json | grep -c '"version":' || true)
[[ $versions -eq 10000 ]] || {
    echo "the store holds $versions versions, not 10000" >&2
    exit 2
}

# A store as a user's after a year: the built-in history and 52 weeks saved one by one.
year="$work/year"
mkdir -p "$year/lotto648"
for ((week = 0; week < 52; ++week)); do
    day=$(date -u -d "1997-03-01 + $((7 * week)) days" +%F)
    XDG_DATA_HOME="$year" "$program" add "$day" $((week % 40 + 1)) 42 43 44 45 46 >/dev/null
done

store="$work/data/lotto648/draws.sqlite"
"$rounds" "$runs" -n floor "$program" --version -n "bare scan" "$bareScan" "$store" \
    -n log "$program" log -n "log --json" "$program" log --json >"$work/times.tsv"
# The adds in rounds of their own, so that the log's store keeps its 10 000 versions.
adds() {
    "$rounds" "$runs" -n floor "$program" --version \
        -n "$1" "$program" add 1997-03-01 1 2 3 4 5 6 --replace \
        -n "$1" "$program" add 1997-03-01 1 2 3 4 5 7 --replace
}
adds add >"$work/adds.tsv"
XDG_DATA_HOME="$year" adds "add, a year" >"$work/year.tsv"

echo "whole processes, median of $runs runs; 4 681 weeks and 10 000 versions unless said:"
for row in "times floor" "times bare scan" "times log" "times log --json" "adds floor" "adds add" \
    "year floor" "year add, a year"; do
    file=${row%% *} name=${row#* }
    time=$(median "$name" "$work/$file.tsv")
    if [[ $name == floor ]]; then
        floor=$time
        printf '  %-14s %7.1f ms\n' "--version" "$floor"
        continue
    fi
    ratio=$(ratioOf "$time" "$floor")
    if [[ $name == "bare scan" ]]; then
        printf '  %-14s %7.1f ms  %sx the floor (SQLite reading the rows; no goal)\n' "$name" \
            "$time" "$ratio"
        continue
    fi
    judge "$ratio" "$goal"
    printf '  %-14s %7.1f ms  %sx the floor (goal %sx)  %s\n' "$name" "$time" "$ratio" "$goal" \
        "$verdict"
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$missed"
