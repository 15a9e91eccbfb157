#!/usr/bin/env bash
# The program as a blind user hears it: the screen reader Orca, in a session of the test's own
# (orca_session.sh), and the keys alone. Judged by what Orca says:
# - F10 and Right in the main window say "About menu" and "Help menu", a lone Alt "About menu";
# - opening the Frequency Analyzer speaks its caption and the count of number 1 (worked out
#   here from `export`), and a period key the new caption;
# - after F10, Escape, Escape the keys are the window's again: a third Escape closes it;
# - Right in the entry date selection speaks the next week's date;
# - in the entry window each typed number is spoken, the sixth with VALID, and the save
#   "saved" with the week and its numbers.
# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
# shellcheck source=orca_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/orca_session.sh"

requireWindowManager

press()
{
    local key
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.2
    done
}

startX
xdotool mousemove 1000 740
startSessionBus
startSpeech
startOrca
"$LOTTO_PROGRAM" export >"$work/export.csv" || fail "export failed"

startProgram
mainWindow=$(waitForWindow "$programPid")
for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$mainWindow" ]] && break
    sleep 0.1
done
expectSpoken "^Marvane 'Lotto 6/48' Analyzer"

# 0. The menus are said as menus, and the keys come back from them.
from=$(spokenSoFar)
press F10
expectSpoken "^About menu" "$from"
press Right
expectSpoken "^Help menu" "$from"
press Escape Escape
from=$(spokenSoFar)
press Alt
expectSpoken "^About menu" "$from"
press Escape Escape
echo "the main window's menus are said as menus, after F10 and after a lone Alt"

# 1. The Frequency Analyzer, its first button.
count1=$(tail -n 208 "$work/export.csv" | awk -F, '
    { for (i = 2; i <= 7; ++i) if ($i == 1) ++count }
    END { print count + 0 }')
from=$(spokenSoFar)
press Tab Return
expectSpoken "^Frequency Analyzer" "$from"
expectSpoken "Past 4 Years \(208 Draws\)" "$from"
expectSpoken "Number 1, Count $count1\.?$" "$from"
echo "opening the Frequency Analyzer speaks its caption and the count of number 1 ($count1)"
# Orca's table keys walk the figures through the AT-SPI Table interface.
/usr/bin/python3 - "$count1" <<'PYTHON' || fail "the Frequency Analyzer's table is no AT-SPI table"
import sys, pyatspi

def walk(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)

for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == "lotto648":
        for node in walk(app):
            if node.getRoleName() == "table":
                table = node.queryTable()
                assert (table.nRows, table.nColumns) == (48, 2), (table.nRows, table.nColumns)
                assert table.getColumnDescription(1) == "Count", table.getColumnDescription(1)
                assert table.getAccessibleAt(0, 1).name == sys.argv[1], table.getAccessibleAt(0, 1).name
                sys.exit(0)
sys.exit("no table")
PYTHON
echo "its figures are an AT-SPI table: 48 rows, the column headed Count"
from=$(spokenSoFar)
press 3
expectSpoken "Past Year \(52 Draws\)" "$from"
echo "a period key speaks the new caption"
# The menu bar and back: the third Escape is the window's Exit again.
press F10 Escape Escape Escape
waitForClosed "Frequency Analyzer"
echo "F10, Escape, Escape, Escape closes the Frequency Analyzer"

# 2. The entry date selection, the ninth button, one week ahead.
IFS=, read -r latest _ < <(tail -n 1 "$work/export.csv")
next=$(LC_ALL=C date -d "$latest + 7 days" '+%A %B %-d, %Y')
expectSpoken "Frequency Analyses push button"
press Tab Tab Tab Tab Tab Tab Tab Tab Return
waitForWindow "$programPid" "$selectTitle" >/dev/null
expectSpoken "^Selected draw: "
from=$(spokenSoFar)
press Right
expectSpoken "^Selected draw: $next\.?$" "$from"
echo "Right in the date selection speaks the new date ($next)"

# 3. The entry window: each number, VALID, then the save.
press Return
waitForWindow "$programPid" "$entryTitle" >/dev/null
expectSpoken "Data is INVALID"
# Orca stops speaking at every key press, so the key that enters a number is the last one
# before listening: a digit from 1 to 4 alone waits for another key, here a space.
for number in 3 9 17 26 38 44; do
    from=$(spokenSoFar)
    keys=$number
    [[ $number == [1-4] ]] && keys+=" "
    xdotool type --delay 150 "$keys"
    expectSpoken "^Numbers: .*\b$number\.?$" "$from"
done
expectSpoken "Data is VALID and CAN be Saved" "$from"
echo "each typed number is spoken, and six valid numbers speak VALID"
from=$(spokenSoFar)
press Return
waitForClosed "$entryTitle"
expectSpoken "^saved $next: 3, 9, 17, 26, 38, 44" "$from"
echo "the save speaks \"saved\" with the week and its numbers"

press Escape
waitForClosed "$selectTitle"
"$LOTTO_PROGRAM" export | tail -n 1 | grep -q ',3,9,17,26,38,44$' ||
    fail "the new week was not saved"
endProgram
