#!/usr/bin/env bash
# The four period charts, each opened from a freshly started program by a click on its main
# window button, checked on screenshots against the built-in history: the Frequency Analyzer
# before and after "3 Months", the Regression Analyzer before and after "Number UP", the
# Conjunction Analyzer before and after a click on a number's column, and the 'OVERDUE' Chart.
# Bar heights come from counting resources/draws.csv here; the scales are those the built-in
# history is known to give. Pixels are read in the middle of lines, never on text edges; texts
# are only checked for holding some pixels of their colour.
#
# A window whose pixels are wrong is reported and the next window is still checked; the
# screenshots are kept in the build folder as <window>.png and <window>-<state>.png.
# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
# shellcheck source=screen_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/screen_checks.sh"

draws="$LOTTO_SOURCE_DIR/resources/draws.csv"

# The count of each number 1..48 in the latest `rows` draws of the built-in history, one
# "number count" a line. With a `partner`, only the draws that hold the partner are counted.
drawCounts()
{
    tail -n "$1" "$draws" | awk -F, -v partner="${2:-0}" '
        partner {
            held = 0
            for (i = 2; i <= 7; ++i)
                if ($i == partner)
                    held = 1
            if (!held)
                next
        }
        { for (i = 2; i <= 7; ++i) ++count[$i] }
        END { for (n = 1; n <= 48; ++n) print n, count[n] + 0 }'
}

# The lowest and highest count of the "number count" lines `counts` are `wantedLow` and
# `wantedHigh`. Stops the test when the history in the source tree is not the one whose scales
# are quoted here: every later expectation would be wrong for a reason that has nothing to do
# with the program.
expectHistory()
{
    local what=$1 wantedLow=$2 wantedHigh=$3 counts=$4 low high
    read -r low high <<<"$(awk 'NR == 1 || $2 < low { low = $2 } NR == 1 || $2 > high { high = $2 }
        END { print low, high }' <<<"$counts")"
    [[ $low == "$wantedLow" && $high == "$wantedHigh" ]] ||
        fail "$draws: $what runs from $low to $high, not from $wantedLow to $wantedHigh"
}

expectFrame()
{
    expectPixel 1 200 red "the outer frame, left"
    expectPixel 636 200 red "the outer frame, right"
    expectPixel 200 1 red "the outer frame, top"
    expectPixel 200 438 red "the outer frame, bottom"
}

expectAxes()
{
    expectPixel 300 357 darkGreen "the horizontal axis"
    expectPixel 40 200 darkGreen "the vertical axis"
}

# One bar per "number count" line on stdin, on a scale from `low` with `scale` pixels per count,
# drawn in `colour`; the column of `skipped` (0 for none) must stay empty.
expectBars()
{
    local low=$1 scale=$2 colour=$3 skipped=${4:-0} number count x top middle
    while read -r number count; do
        x=$((12 * number + 44))
        if ((number == skipped)); then
            expectPixel "$x" 355 lightGrey "the empty column of $number, at the axis"
            expectPixel "$x" 200 lightGrey "the empty column of $number"
        elif ((count == low)); then
            # A bar of no height is still a stub that rests on the axis.
            expectPixel "$x" 355 "$colour" "the stub of $number (count $count)"
            expectPixel "$x" 353 lightGrey "above the stub of $number"
        else
            top=$((355 - (count - low) * scale))
            expectPixel "$x" "$top" "$colour" "the top of the bar of $number (count $count)"
            expectPixel "$x" $((top - 1)) lightGrey "just above the bar of $number"
            middle=$(((top + 355) / 2))
            expectPixel $((x - 1)) "$middle" "$colour" "the left edge of the bar of $number"
            expectPixel $((x + 1)) "$middle" "$colour" "the right edge of the bar of $number"
        fi
    done
}

# The label column of `number` below the axis holds `some` or `none` pixels of `colour`.
expectLabel()
{
    regions+=("$((12 * $1 + 38)) 363 12 30 $2 $3 the label of $1")
}

# Every draw of the 208 that holds `number` has its mark in the Regression Analyzer, and every
# other draw none. Only the rows left of the steep 3-month lines are looked at.
expectHitMarks()
{
    local number=$1 row
    declare -A held=()
    for row in $(rowsHolding "$number"); do
        held[$row]=1
    done
    for ((row = 1; row <= 190; ++row)); do
        if [[ -n ${held[$row]:-} ]]; then
            expectPixel $((3 * row + 6)) 120 purple "the mark of row $row, which holds $number"
        else
            expectPixel $((3 * row + 6)) 120 lightGrey "row $row, which does not hold $number"
        fi
    done
}

# Opens the window titled `title` as openFromMainWindow does, and records a failure unless it
# lies exactly over the main window.
openOverMainWindow()
{
    local title=$3
    openFromMainWindow "$@"
    [[ $windowX -eq $mainX && $windowY -eq $mainY && $windowWidth -eq 640 ]] ||
        failures+=("\"$title\" at ($windowX,$windowY), $windowWidth wide, not over the main window")
}

checkFrequencyAnalyzer()
{
    openOverMainWindow 10 260 "Frequency Analyzer"
    expectHistory "the count of a number in 208 draws" 11 35 "$(drawCounts 208)"
    expectFrame
    expectAxes
    # Scale 13 pixels per draw from the lowest count 11: the most drawn number, 35 times,
    # reaches y 43.
    expectBars 11 13 purple < <(drawCounts 208)
    checkScreen frequency-analyzer "Frequency Analyzer, past 4 years"

    clickClient $((423 + 104 / 2)) $((395 + 40 / 2))
    expectHistory "the count of a number in 13 draws" 0 4 "$(drawCounts 13)"
    expectFrame
    expectAxes
    expectBars 0 82 purple < <(drawCounts 13)
    checkScreen frequency-analyzer-3-months "Frequency Analyzer after \"3 Months\""
    endProgram
}

# The regression lines "x1 y1 colour base [start]" of the tested number: drawn from their left
# ends to the pixel before their right ends on the stacked bases. With `start`, the line must
# not begin further left: two pixels left of its left end lies in no draw's mark column.
expectRegressionLines()
{
    local line x1 y1 colour base start
    for line in "$@"; do
        read -r x1 y1 colour base start <<<"$line"
        expectPixel "$x1" "$y1" "$colour" "the left end of the $colour line"
        expectPixel 628 "$base" "$colour" "the right end of the $colour line"
        [[ -z $start ]] || expectPixel $((x1 - 2)) "$y1" lightGrey "left of the $colour line"
    done
}

checkRegressionAnalyzer()
{
    openOverMainWindow 30 295 "Regression Analyzer"
    expectFrame
    expectHitMarks 1
    # The 3-month line starts inside the texts of the 2-year row.
    expectRegressionLines "9 305 blue 297 start" "321 262 darkGreen 263 start" \
        "477 178 grey 229 start" "555 171 red 195 start" "594 46 magenta 161"
    # The 4-year and 2-year lines fall by a few pixels only: well inside their first and
    # last runs the thick line is centred on these rows.
    expectPixel 20 305 blue "the 4-year line near its left end"
    expectPixel 620 297 blue "the 4-year line near its right end"
    expectPixel 350 262 darkGreen "the 2-year line near its left end"
    expectPixel 620 263 darkGreen "the 2-year line near its right end"
    expectPixel 615 115 magenta "the steep 3-month line of 1"
    checkScreen regression-analyzer "Regression Analyzer, number 1"

    clickClient $((215 + 208 / 2)) $((395 + 40 / 2))
    expectFrame
    expectHitMarks 2
    # Number 2 was not drawn in the last 3 months: its 3-month line is flat on its base.
    expectPixel 595 161 magenta "the flat 3-month line of 2, left"
    expectPixel 611 161 magenta "the flat 3-month line of 2"
    expectPixel 611 160 magenta "the flat 3-month line of 2, upper edge"
    expectPixel 611 162 magenta "the flat 3-month line of 2, lower edge"
    expectPixel 628 161 magenta "the flat 3-month line of 2, right"
    expectPixel 611 159 lightGrey "just above the flat 3-month line of 2"
    expectPixel 615 115 lightGrey "where the 3-month line of 1 was"
    checkScreen regression-analyzer-number-2 "Regression Analyzer after \"Number UP\""
    endProgram
}

checkConjunctionAnalyzer()
{
    openOverMainWindow 50 330 "Conjunction Analyzer"
    expectHistory "the count of a number drawn with 1" 0 7 "$(drawCounts 208 1 | awk '$1 != 1')"
    expectFrame
    expectAxes
    # Scale 45 pixels per count from the lowest count 0.
    expectBars 0 45 darkBlue 1 < <(drawCounts 208 1)
    expectLabel 1 yellow some
    expectLabel 2 yellow none
    expectLabel 2 darkRed some
    checkScreen conjunction-analyzer "Conjunction Analyzer, number 1"

    # A click in the column of the number most often drawn with 1, halfway up the chart, makes
    # it the tested number.
    local picked
    picked=$(drawCounts 208 1 | awk '$1 != 1 && $2 > most { most = $2; number = $1 }
        END { print number }')
    clickClient $((12 * picked + 44)) 200
    expectFrame
    expectAxes
    expectPixel $((12 * picked + 44)) 355 lightGrey "the empty column of $picked, at the axis"
    expectPixel $((12 * picked + 44)) 200 lightGrey "the empty column of $picked"
    expectPixel 56 355 darkBlue "the bar of 1, now drawn with $picked"
    expectLabel "$picked" yellow some
    expectLabel 1 yellow none
    expectLabel 1 darkRed some
    checkScreen "conjunction-analyzer-number-$picked" \
        "Conjunction Analyzer after a click on the column of $picked"
    endProgram
}

checkOverdueChart()
{
    openOverMainWindow 70 365 "'OVERDUE' Chart"
    expectFrame
    expectAxes
    expectPixel 37 322 blue "the rating tick of 1"
    expectPixel 37 25 blue "the rating tick of 10"
    # The tallest bars, 328, 324 and 316 pixels, and the stub of the number rated 0.
    local bar number height x
    for bar in "12 328" "15 324" "19 316" "29 0"; do
        read -r number height <<<"$bar"
        x=$((12 * number + 44))
        if ((height == 0)); then
            expectPixel "$x" 355 darkRed "the stub of $number"
            expectPixel "$x" 353 lightGrey "above the stub of $number"
        else
            expectPixel "$x" $((355 - height)) darkRed "the top of the bar of $number"
            # The dotted guide line runs one pixel above the top; two above is clear.
            expectPixel "$x" $((353 - height)) lightGrey "above the bar of $number"
            expectPixel $((x - 1)) 200 darkRed "the left edge of the bar of $number"
            expectPixel $((x + 1)) 200 darkRed "the right edge of the bar of $number"
        fi
    done
    checkScreen overdue-chart "'OVERDUE' Chart"
    endProgram
}

startX
checkFrequencyAnalyzer
checkRegressionAnalyzer
checkConjunctionAnalyzer
checkOverdueChart

if ((${#failures[@]} > 0)); then
    printf '%s\n' "${failures[@]}" >&2
    fail "${#failures[@]} chart window states are wrong"
fi
echo "the four chart windows show the built-in history as expected"
