#!/usr/bin/env bash
# The Skipping Habit Table and the Patterns map, each opened from a freshly started program by
# a click on its main window button and checked on screenshots against the built-in history.
# The table is read cell by cell (purple digits where a count stands, none where the cell is
# empty) for number 1, after "Number UP" and after "Past 3 Months" is chosen from the "Time
# Period" menu; the map's marks of the clicked number must turn yellow along its row and those
# of the number before purple. Skip counts and marks come from resources/draws.csv here.
#
# A window state whose pixels are wrong is reported and the next one is still checked; the
# screenshots are kept in the build folder as <window>-<state>.png.
# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
# shellcheck source=screen_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/screen_checks.sh"

draws="$LOTTO_SOURCE_DIR/resources/draws.csv"

cells="" # the table cells 0..99 that must hold a count; every other cell must be empty

# The skip lengths 0..99 (99 for 99 or more) that `number` shows over the latest `period`
# draws of the built-in history, one cell a line. A skip is counted where it ends; the skip
# still running at the latest draw is counted in any period.
skipCells()
{
    tail -n +2 "$draws" | awk -F, -v number="$1" -v period="$2" '
        {
            held[NR - 1] = 0
            for (i = 2; i <= 7; ++i)
                if ($i == number)
                    held[NR - 1] = 1
        }
        END {
            total = NR
            end = 0
            for (i = 0; i < total; ++i) {
                if (!held[i])
                    continue
                skip = i - end
                end = i + 1
                if (i >= total - period)
                    count[skip < 99 ? skip : 99]++
            }
            if (end < total) {
                skip = total - end
                count[skip < 99 ? skip : 99]++
            }
            for (cell = 0; cell < 100; ++cell)
                if (count[cell])
                    print cell
        }'
}

expectFrame()
{
    local colour=$1
    expectPixel 1 200 "$colour" "the outer frame, left"
    expectPixel 636 200 "$colour" "the outer frame, right"
    expectPixel 200 1 "$colour" "the outer frame, top"
    expectPixel 200 438 "$colour" "the outer frame, bottom"
}

# Lines of the grid, which the table's refresh must leave alone.
expectGrid()
{
    expectFrame red
    expectPixel 300 32 red "the thick line above the column headers"
    expectPixel 98 200 red "the thick line left of the row headers"
    expectPixel 300 363 red "the thick line below the table"
    expectPixel 300 93 blue "the line below row 0"
    expectPixel 179 200 blue "the line right of column 0"
}

# Where every mark of `number` must stand, in `colour`, and the empty week's column.
expectMarks()
{
    local number=$1 colour=$2 row
    for row in $(rowsHolding "$number"); do
        expectPixel $((3 * row + 5)) $((7 * number + 20)) "$colour" "the mark of $number in column $row"
    done
}

# For each table cell, the purple pixels of the screenshot `shot` in the count's place, as
# "cell pixels" lines.
purpleInCells()
{
    convert "$1" -crop "640x${clientHeight}+${windowX}+${clientTop}" +repage txt:- | awk '
        NR > 1 {
            # Purple digits and their smoothed edges over the light grey: red and blue alike
            # and well above green. The grid lines, yellow and grey are none of these.
            split(substr($0, index($0, "(") + 1), rgb, /[,)]/)
            if (rgb[1] - rgb[2] < 24 || rgb[3] - rgb[2] < 24 || rgb[1] - rgb[3] > 16 ||
                rgb[3] - rgb[1] > 16) next
            split($1, at, /[,:]/)
            x = at[1]; y = at[2]
            if (x < 147 || y < 70) next
            u = int((x - 147) / 40); t = int((y - 70) / 30)
            if (u > 9 || t > 9 || x - 147 - 40 * u >= 26 || y - 70 - 30 * t >= 16) next
            ++found[10 * t + u]
        }
        END { for (cell = 0; cell < 100; ++cell) print cell, found[cell] + 0 }'
}

# The next screen must show purple digits in exactly the table cells given (0..99, one a
# line).
expectCells()
{
    cells=$1
    screenTests+=(cellMismatches)
}

# How the table cells of the screenshot `shot` differ from the expected ones, one line each.
cellMismatches()
{
    local cell count
    declare -A wanted=()
    for cell in $cells; do
        wanted[$cell]=1
    done
    while read -r cell count; do
        if [[ -n ${wanted[$cell]:-} ]] && ((count < 3)); then
            echo "cell $cell: no count shown, expected one"
        elif [[ -z ${wanted[$cell]:-} ]] && ((count > 0)); then
            echo "cell $cell: $count purple pixels, expected an empty cell"
        fi
    done < <(purpleInCells "$1")
}

# The screen x of the middle of the `index`-th title (from 1) of the window's menu bar, found
# as the runs of dark text along the bar's middle row; titles lie further apart than words.
menuTitleX()
{
    local index=$1
    screenshot "$work/menu.png"
    convert "$work/menu.png" -crop "${windowWidth}x1+${windowX}+$(((windowY + clientTop) / 2))" \
        +repage txt:- | awk -v wanted="$index" -v left="$windowX" '
        NR > 1 {
            split($1, at, /[,:]/)
            x = at[1]
            hex = substr($3, 2)
            light = 0
            for (i = 1; i <= 5; i += 2)
                light += index("0123456789ABCDEF", substr(hex, i, 1)) - 1
            if (light > 15) next   # not text: the bar is light
            if (start == "" || x - last > 12) {
                if (start != "") { ++titles; middle[titles] = int((start + last) / 2) }
                start = x
            }
            last = x
        }
        END {
            if (start != "") { ++titles; middle[titles] = int((start + last) / 2) }
            if (wanted in middle) print left + middle[wanted]
        }'
}

# Opens the `title`-th popup of the menu bar by a click on its title and chooses its
# `item`-th item from the keyboard.
chooseMenuItem()
{
    local title=$1 item=$2 x
    x=$(menuTitleX "$title")
    [[ -n $x ]] || fail "no title $title in the menu bar"
    xdotool mousemove --sync "$x" $(((windowY + clientTop) / 2)) click 1
    sleep 0.3
    for ((; item > 0; --item)); do
        xdotool key Down
    done
    xdotool key Return
}

checkSkippingTable()
{
    openFromMainWindow 379 295 "Skipping Habit Table"
    [[ $(skipCells 1 208 | tr '\n' ' ') == "0 1 2 4 5 6 7 8 10 11 12 13 18 21 " ]] ||
        fail "$draws: number 1 does not skip as the built-in history is known to"
    expectGrid
    expectCells "$(skipCells 1 208)"
    checkScreen skipping-table "Skipping Habit Table, number 1 over four years"

    clickClient $((215 + 208 / 2)) $((395 + 40 / 2))
    expectGrid
    expectCells "$(skipCells 2 208)"
    checkScreen skipping-table-number-2 "Skipping Habit Table after \"Number UP\""

    # "Time Period" is the second popup, "Past 3 Months" its fifth item: number 2 was not
    # drawn in those 13 draws, so only the running skip of 13 is left.
    chooseMenuItem 2 5
    expectGrid
    expectCells "$(skipCells 2 13)"
    [[ $cells == 13 ]] || fail "$draws: number 2 was drawn in the last 13 draws"
    checkScreen skipping-table-3-months "Skipping Habit Table after \"Past 3 Months\""
    endProgram
}

checkPatterns()
{
    openFromMainWindow 399 260 "Patterns"
    expectFrame violet
    expectPixel 8 366 darkRed "the tick of the oldest draw"
    expectPixel 629 366 darkRed "the tick of the latest draw"
    # Column 26 is a week without a draw: its six cells are one purple mark above number 1.
    expectPixel 83 18 purple "the empty week's mark, top"
    expectPixel 83 23 purple "the empty week's mark, bottom"
    expectPixel 83 27 lightGrey "the empty week in the row of 1"
    expectMarks 1 yellow
    expectMarks 2 purple
    checkScreen patterns "Patterns, number 1 indicated"

    # Anywhere along the row of 2, between its marks or on them.
    clickClient 500 $((7 * 2 + 19))
    expectFrame violet
    expectMarks 2 yellow
    expectMarks 1 purple
    expectMarks 3 purple
    checkScreen patterns-number-2 "Patterns after a click on the row of 2"
    endProgram
}

startX
checkSkippingTable
checkPatterns

if ((${#failures[@]} > 0)); then
    printf '%s\n' "${failures[@]}" >&2
    fail "${#failures[@]} window states are wrong"
fi
echo "the Skipping Habit Table and the Patterns map show the built-in history as expected"
