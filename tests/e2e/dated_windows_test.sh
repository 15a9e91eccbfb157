#!/usr/bin/env bash
# The date selections and the charts they open, clicked as a person would on a freshly started
# program and checked on screenshots against the built-in history: the Frequency Chart's
# selection framing February 22, 1997 when it opens and May 5, 1990 after "First Entered Draw",
# the chart's bar tops for the latest draw and for the first, and the Trend Graph of number 1
# from May 5, 1990, whose curve ends in column 363 with nothing of it further right.
#
# Screenshots are kept in the build folder as <state>.png.
# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
# shellcheck source=screen_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/screen_checks.sh"

draws="$LOTTO_SOURCE_DIR/resources/draws.csv"

# The red frame of the calendar cell in week row `row`, column `column` is `colour`: its left
# edge and its top edge in their middles.
expectCellFrame()
{
    local row=$1 column=$2 colour=$3 what=$4
    expectPixel $((40 * column - 15)) $((36 * row + 67)) "$colour" "$what, left edge"
    expectPixel $((40 * column)) $((36 * row + 55)) "$colour" "$what, top edge"
}

# The count of each number 1..48 in the first `rows` draws, one "number count" a line.
firstCounts()
{
    # One awk for the whole file: a head that ends early would break the pipe under pipefail.
    awk -F, -v rows="$1" '
        NR > 1 && NR <= rows + 1 { for (i = 2; i <= 7; ++i) ++count[$i] }
        END { for (n = 1; n <= 48; ++n) print n, count[n] + 0 }' "$draws"
}

# One bar per "number count" line on stdin on the chart's real scale: 331 pixels over the
# spread between the lowest and the highest count, each bar cut to whole pixels.
expectChartBars()
{
    local counts low high number count x top
    counts=$(cat)
    read -r low high <<<"$(awk 'NR == 1 || $2 < low { low = $2 } $2 > high { high = $2 }
        END { print low, (high < 1 ? 1 : high) }' <<<"$counts")"
    while read -r number count; do
        x=$((12 * number + 49))
        top=$(awk -v c="$count" -v low="$low" -v high="$high" \
            'BEGIN { print 355 - int((c - low) * (331 / (high - low))) }')
        if ((top == 355)); then
            expectPixel "$x" 355 purple "the stub of $number (count $count)"
            expectPixel "$x" 353 lightGrey "above the stub of $number"
            # The stub is a single pixel: the axis under it and its sides keep their colours.
            expectPixel "$x" 354 lightGrey "just above the stub of $number"
            expectPixel $((x + 1)) 355 lightGrey "right of the stub of $number"
            expectPixel "$x" 356 darkGreen "the axis under the stub of $number"
        else
            # The guides of the bars to the right may cross just above a top.
            expectPixel "$x" "$top" purple "the top of the bar of $number (count $count)"
            expectPixel "$x" $((top - 1)) "lightGrey|magenta" "just above the bar of $number"
            expectPixel $((x - 1)) 354 purple "the foot of the bar of $number"
        fi
    done <<<"$counts"
}

checkFrequencyChart()
{
    local mainWindow
    startProgram
    mainWindow=$(waitForWindow "$programPid")
    readGeometry "$mainWindow"
    clickButton 90 400 229 35 # "Frequency Chart"
    waitForTitle "Frequency Chart - Select Date"
    # February 1997 begins on a Saturday: the 22nd is in row 4, column 7.
    expectCellFrame 4 7 red "the frame of February 22"
    expectCellFrame 4 6 lightGrey "the frame of February 21"
    checkScreen chart-selection "chart selection at opening"

    clickButton 318 310 310 60 # "View Chart"
    waitForTitle "Frequency Chart"
    [[ $(firstCounts 356 | awk 'NR == 1 || $2 < l { l = $2 } END { print l }') == 31 ]] ||
        fail "$draws is not the built-in history these figures were worked out on"
    firstCounts 356 >"$work/counts"
    expectChartBars <"$work/counts"
    checkScreen frequency-chart-latest "Frequency Chart up to February 22, 1997"

    clickButton 383 396 250 40 # "Exit"
    waitForClosed "Frequency Chart"
    waitForTitle "Frequency Chart - Select Date"
    clickButton 10 390 150 40 # "First Entered Draw"
    # May 1990 begins on a Tuesday: the 5th is in row 1, column 7.
    expectCellFrame 1 7 red "the frame of May 5, 1990"
    expectCellFrame 4 7 lightGrey "where the frame of February 22 was"
    checkScreen chart-selection-first "chart selection after \"First Entered Draw\""

    clickButton 318 310 310 60
    waitForTitle "Frequency Chart"
    firstCounts 1 >"$work/counts"
    expectChartBars <"$work/counts"
    expectPixel $((12 * 12 + 49)) 24 purple "the bar of 12, drawn first, at the top"
    checkScreen frequency-chart-first "Frequency Chart of the first draw"
    endProgram
}

checkTrendGraph()
{
    local mainWindow end
    startProgram
    mainWindow=$(waitForWindow "$programPid")
    readGeometry "$mainWindow"
    clickButton 359 330 229 35 # "Archives and Trend Analyses"
    waitForTitle "Archives - Trend Graph Select Date"
    expectCellFrame 1 7 red "the frame of May 5, 1990"
    checkScreen graph-selection "graph selection at opening"

    clickButton 318 310 310 60 # "View Graph"
    waitForTitle "Trend Graph"
    # Up 7 for each of the draws holding 1, down 1 for each other one, from y 220.
    end=$(tail -n +2 "$draws" | awk -F, '
        { held = 0; for (i = 2; i <= 7; ++i) if ($i == 1) held = 1; y += held ? -7 : 1 }
        END { print 220 + y }')
    regions+=("363 $((end - 3)) 1 4 red some the curve's last column, x 363")
    regions+=("364 30 246 360 red none the graph right of the curve")
    expectPixel 300 220 "blue|red" "the zero line"
    checkScreen trend-graph "Trend Graph of 1 from May 5, 1990"
    endProgram
}

startX
checkFrequencyChart
checkTrendGraph

if ((${#failures[@]} > 0)); then
    printf '%s\n' "${failures[@]}" >&2
    fail "${#failures[@]} window states are wrong"
fi
echo "the date selections and their charts show the built-in history as expected"
