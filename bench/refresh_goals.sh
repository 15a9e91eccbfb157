#!/bin/sh
# Runs the benchmarks of the two windows that redraw in place, the Skipping Habit Table (over
# the whole archive) and the Patterns map, and prints, per window and history, the median
# refresh, the median QPainter baseline of the same calls and their ratio, then checks the
# refresh goals:
#   refresh at most 0.3 ms and at most 0.5 times the baseline; the map's refresh at the largest
#   history at most 1.2 times the built-in one's (it reads the latest 208 draws only, so any
#   difference is noise).
# Exits 0 when every goal is met, 1 when one is missed, 2 when the benchmarks cannot be run.
#
# usage: bench/refresh_goals.sh BUILD_DIR [BENCHMARK_OPTION...]
set -eu

# shellcheck source=medians.sh
. "$(dirname "$0")/medians.sh"
startGoals "$@"
shift


medians "$build" '/(refresh|refreshBaseline)/' skipping_table patterns -- "$@" >"$work/medians.tsv"

awk -F '\t' '
    { time[$1 "\t" $2 "\t" $3] = $4; if (!($1 in seen)) { seen[$1] = 1; order[++count] = $1 } }
    END {
        printf "%-14s %-8s %11s %12s %17s\n", "window", "history", "refresh us", "baseline us",
               "refresh/baseline"
        missed = 0
        for (i = 1; i <= count; ++i) {
            window = order[i]
            for (h = 1; h <= 2; ++h) {
                history = h == 1 ? "builtIn" : "largest"
                refresh = time[window "\trefresh\t" history]
                baseline = time[window "\trefreshBaseline\t" history]
                if (refresh == "" || baseline == "") {
                    printf "%-14s %-8s  no median reported\n", window, history
                    missed = 1
                    continue
                }
                ratio = refresh / baseline
                printf "%-14s %-8s %11.1f %12.1f %17.2f\n", window, history, refresh, baseline, ratio
                if (refresh > 300) { misses = misses "\n  " window " " history ": refresh over 0.3 ms"; missed = 1 }
                if (ratio > 0.5) { misses = misses "\n  " window " " history ": refresh over 0.5x baseline"; missed = 1 }
            }
        }
        builtIn = time["Patterns\trefresh\tbuiltIn"]
        largest = time["Patterns\trefresh\tlargest"]
        if (builtIn != "" && largest != "" && largest / builtIn > 1.2) {
            misses = misses "\n  Patterns: refresh grows with the history"; missed = 1
        }
        if (count == 0) { print "no medians reported"; exit 1 }
        if (missed) { printf "goals missed:%s\n", misses; exit 1 }
        print "goals met: refresh <= 0.3 ms, <= 0.5x baseline; the map costs the same at every history"
    }' "$work/medians.tsv"
