#!/bin/sh
# Runs the ticket check's benchmarks and prints their medians, then checks the goals of the
# check in-process:
#   the whole check with the exact test at the largest sample it serves (500 draws), and the
#   exact test alone there at its slowest outcomes, and the whole check over the built-in
#   history (354 draws, tested exactly), at most 50 ms;
#   the whole check with chi-square over the longest history (4 681 weeks), and the counting
#   alone over it, at most 5 ms.
# Exits 0 when every goal is met, 1 when one is missed, 2 when the benchmarks cannot be run.
#
# usage: bench/ticket_check_goals.sh BUILD_DIR [BENCHMARK_OPTION...]
set -eu

# shellcheck source=medians.sh
. "$(dirname "$0")/medians.sh"
startGoals "$@"
shift

medians "$build" '.' ticket_check_bench -- "$@" >"$work/medians.tsv"

awk -F '\t' '
    BEGIN {
        goal["exactTicketCheck"] = 50000; goal["exactTest"] = 50000
        goal["chiSquareTicketCheck"] = 5000; goal["ticketCheck/largest"] = 5000
        # The built-in history, 354 draws, is tested exactly.
        goal["ticketCheck/builtIn"] = 50000
    }
    {
        name = $1 ($2 == "" ? "" : "/" $2)
        limit = (name in goal) ? goal[name] : goal[$1]
        verdict = limit == "" ? "" : $4 <= limit ? "met" : "missed"
        printf "%-24s %12.1f us  %s\n", name, $4, limit == "" ? "" : verdict " (goal " limit / 1000 " ms)"
        if (verdict == "missed") { misses = misses "\n  " name; missed = 1 }
        if (limit != "") { seen[$1] = 1; seen[name] = 1 }
    }
    END {
        for (name in goal)
            if (!(name in seen)) { misses = misses "\n  " name ": no median reported"; missed = 1 }
        if (missed) { printf "goals missed:%s\n", misses; exit 1 }
        print "goals met: exact test <= 50 ms up to its largest sample, chi-square over 4 681 weeks <= 5 ms"
    }' "$work/medians.tsv"
