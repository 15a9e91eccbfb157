#!/bin/sh
# Runs the paint benchmarks of a build's four period charts, Skipping Habit Table, Patterns map,
# Frequency Chart and Trend Graph and prints, per window and history, the median paint, the
# median QPainter baseline, their ratio and the largest history's paint against the built-in
# one's, then checks the paint goals:
#   paint at most 0.5 ms, at most 1.3 times the baseline, largest at most 1.5 times built-in.
# Exits 0 when every goal is met, 1 when one is missed, 2 when the benchmarks cannot be run.
#
# usage: bench/paint_goals.sh BUILD_DIR [BENCHMARK_OPTION...]
# e.g.   bench/paint_goals.sh build --benchmark_min_time=0.2
set -eu

# shellcheck source=medians.sh
. "$(dirname "$0")/medians.sh"
startGoals "$@"
shift

charts="frequency_analyzer conjunction_analyzer regression_analyzer overdue_chart skipping_table patterns
    frequency_chart trend_graph"

# shellcheck disable=SC2086  # the chart names are words
medians "$build" '/(paint|baseline)/' $charts -- "$@" >"$work/medians.tsv"

awk -F '\t' '
    { time[$1 "\t" $2 "\t" $3] = $4; if (!($1 in seen)) { seen[$1] = 1; order[++count] = $1 } }
    END {
        printf "%-20s %-8s %10s %12s %15s %16s\n", "chart", "history", "paint us",
               "baseline us", "paint/baseline", "largest/builtIn"
        missed = 0
        for (i = 1; i <= count; ++i) {
            chart = order[i]
            builtIn = time[chart "\tpaint\tbuiltIn"]
            for (h = 1; h <= 2; ++h) {
                history = h == 1 ? "builtIn" : "largest"
                paint = time[chart "\tpaint\t" history]
                baseline = time[chart "\tbaseline\t" history]
                if (paint == "" || baseline == "" || builtIn == "") {
                    printf "%-20s %-8s  no median reported\n", chart, history
                    missed = 1
                    continue
                }
                ratio = paint / baseline
                printf "%-20s %-8s %10.1f %12.1f %15.2f", chart, history, paint, baseline, ratio
                if (h == 2)
                    printf " %16.2f", paint / builtIn
                printf "\n"
                if (paint > 500) { misses = misses "\n  " chart " " history ": paint over 0.5 ms"; missed = 1 }
                if (ratio > 1.3) { misses = misses "\n  " chart " " history ": paint over 1.3x baseline"; missed = 1 }
                if (h == 2 && paint / builtIn > 1.5) { misses = misses "\n  " chart ": largest over 1.5x built-in"; missed = 1 }
            }
        }
        if (count == 0) { print "no medians reported"; exit 1 }
        if (missed) { printf "goals missed:%s\n", misses; exit 1 }
        print "goals met: paint <= 0.5 ms, <= 1.3x baseline, largest <= 1.5x built-in"
    }' "$work/medians.tsv"
