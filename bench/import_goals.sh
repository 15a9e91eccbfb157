#!/usr/bin/env bash
# Times `lotto648 import` of the largest history there can be, 4 681 weeks, in the layouts of
# results files people have, beside the import of the same weeks in the program's own form in
# the same rounds, and checks the goal: each layout at most 1.3 times the own form (medians).
# The weeks are the built-in history and generated draws after it, each file holding all of
# them; the store already holds them (the first, untimed round saves them), so that every timed
# run reads the whole file, reads the store, takes the lock and finds 4 681 weeks unchanged.
#
# The runs are timed in rounds (bench/startup/rounds): each round runs every import once, so
# that the machine's speed, which drifts by a third over minutes, cannot pass for a difference
# between two layouts.
#
# Usage: bench/import_goals.sh [build folder, default build/] [runs, default 40]
# KEEP_WORK=1 keeps the generated files and the store in the build folder.
# Exits 0 when the goal is met for every layout, 1 when it is missed, 2 when it cannot measure.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-40}
program="$build/lotto648"
rounds="$build/bench/startup/rounds"
goal=1.3

# shellcheck source=process_goals.sh
. "$root/bench/process_goals.sh"
requireBinaries "$program" "$rounds"

privateFolders import-goals

# The own form: the built-in history, then generated draws up to the 4 681st week.
weeks=4681
"$program" export >"$work/own.csv"
known=$(($(wc -l <"$work/own.csv") - 1))
seq "$known" $((weeks - 1)) | sed 's/.*/1990-05-05 + & weeks/' | date -u -f - +%F |
    awk -v seed=648 'BEGIN { srand(seed) }
        {
            delete taken; line = $0
            for (n = 0; n < 6; ) {
                x = int(rand() * 48) + 1
                if (!(x in taken)) { taken[x] = 1; line = line "," x; ++n }
            }
            print line
        }' >>"$work/own.csv"
[[ $(($(wc -l <"$work/own.csv") - 1)) -eq $weeks ]] || {
    echo "the generated history does not hold $weeks weeks" >&2
    exit 2
}

# The same weeks in other layouts, newest first where results pages list them so.
layout() { tail -n +2 "$work/own.csv" | awk -F '[-,]' "$1" >"$work/$2"; }
export MONTHS="January February March April May June July August September October November December"
layout 'BEGIN { print "Draw Date;Ball 1;Ball 2;Ball 3;Ball 4;Ball 5;Ball 6;Bonus" }
    { rows[NR] = sprintf("%s.%s.%s;%02d;%02d;%02d;%02d;%02d;%02d;%d", $3, $2, $1, $4, $5, $6,
                         $7, $8, $9, ($4 % 48) + 1) }
    END { for (i = NR; i >= 1; --i) print rows[i] }' semicolon.txt
layout 'BEGIN { print "Draw\tDate\tWinning Numbers\tSupplementary\tJackpot" }
    { printf "%d\t%s-%s-%s\t%02d-%02d-%02d-%02d-%02d-%02d\t%d\t1,000,000\n", NR, $1, $2, $3,
             $4, $5, $6, $7, $8, $9, ($5 % 48) + 1 }' tab.txt
layout 'BEGIN { split(ENVIRON["MONTHS"], name, " ") }
    { rows[NR] = sprintf("Saturday %d %s %s   %2d %2d %2d %2d %2d %2d", $3, name[$2 + 0], $1,
                         $4, $5, $6, $7, $8, $9) }
    END { for (i = NR; i >= 1; --i) print rows[i] }' blanks.txt
layout 'BEGIN { split(ENVIRON["MONTHS"], name, " "); print "\"Date\",\"Numbers\"" }
    { printf "\"%s %d, %s\",\"%d,%d,%d,%d,%d,%d\"\n", substr(name[$2 + 0], 1, 3), $3, $1,
             $4, $5, $6, $7, $8, $9 }' quoted.txt
layout 'BEGIN { print "Date,N1,N2,N3,N4,N5,N6" }
    { printf "%s/%s/%s,%d,%d,%d,%d,%d,%d\n", $2, $3, $1, $4, $5, $6, $7, $8, $9 }' month-first.txt

files=(own.csv semicolon.txt tab.txt blanks.txt quoted.txt month-first.txt)
# Every layout holds the same weeks: each import of them after the first changes nothing.
"$program" import "$work/own.csv" >/dev/null
for file in "${files[@]}"; do
    summary=$("$program" import "$work/$file")
    [[ $summary == "added 0, corrected 0, unchanged $weeks" ]] || {
        echo "$file: $summary" >&2
        exit 2
    }
done

arguments=()
for file in "${files[@]}"; do
    arguments+=(-n "$file" "$program" import "$work/$file")
done
"$rounds" "$runs" "${arguments[@]}" >"$work/times.tsv"

echo "import of $weeks weeks as whole processes, median of $runs runs:"
own=$(median own.csv)
printf '  %-16s %7.1f ms\n' "own form" "$own"
for file in "${files[@]:1}"; do
    time=$(median "$file")
    ratio=$(ratioOf "$time" "$own")
    judge "$ratio" "$goal"
    printf '  %-16s %7.1f ms  %sx the own form (goal %sx)  %s\n' "${file%.*}" "$time" \
        "$ratio" "$goal" "$verdict"
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$missed"
