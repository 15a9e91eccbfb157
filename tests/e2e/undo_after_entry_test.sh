#!/usr/bin/env bash
# A draw entered in the window can be taken back from the command line. With real clicks: enter
# the draw of a new week, save and quit; the log lists it as saved in the entry window; while
# the program runs again, undo refuses; once it has quit, undo removes the week; after a new
# start the latest draw is the built-in one again, and the log shows both the save and the undo.
# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

builtIn="$LOTTO_SOURCE_DIR/resources/draws.csv"

# The log without the times of the saves, after checking that each line has one.
logLines()
{
    "$LOTTO_PROGRAM" log >"$work/log.out" 2>"$work/log.err" || fail "log: $(cat "$work/log.err")"
    sed -E 's/[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z/<time>/' "$work/log.out" |
        sed -E 's/ +/ /g'
}

startX

# 1. The draw of the new week, March 1, 1997, saved in the entry window, and the program quit.
openMain
openEntry new
for n in 44 2 19 23 31 7; do clickNumber "$n"; done
expectChosen entered 2 7 19 23 31 44
saveEntry
exitFromSelection

saved="1997-03-01 2 7 19 23 31 44 new week <time> entry window"
[[ $(logLines) == "$saved" ]] || fail "the log after the save is: $(logLines)"

# 2. While the program runs, undo refuses and changes nothing.
openMain
status=0
"$LOTTO_PROGRAM" undo >"$work/undo.out" 2>"$work/undo.err" || status=$?
[[ $status -eq 1 ]] || fail "undo while the program runs ended with $status, not 1"
grep -q "the program is running; close it first" "$work/undo.err" ||
    fail "undo said: $(cat "$work/undo.err")"
[[ $(logLines) == "$saved" ]] || fail "the refused undo changed the log: $(logLines)"
openEntry
expectChosen still-there 2 7 19 23 31 44
clickButton 353 356 279 80 # "Exit without Saving"
exitFromSelection

# 3. Once it has quit, undo removes the week.
[[ $("$LOTTO_PROGRAM" undo --dry-run) == "would remove the week of Saturday March  1, 1997 (2 7 19 23 31 44)" ]] ||
    fail "the dry run said: $("$LOTTO_PROGRAM" undo --dry-run)"
[[ $("$LOTTO_PROGRAM" undo) == "removed the week of Saturday March  1, 1997 (2 7 19 23 31 44)" ]] ||
    fail "the undo did not say what it did"
"$LOTTO_PROGRAM" export | cmp -s - "$builtIn" || fail "after the undo the history is not the built-in one"

# 4. After a new start the latest draw is the built-in one of February 22, 1997 again, and
#    the log shows both the save and its undo.
openMain
openEntry
expectChosen after-undo 10 16 27 30 37 47
clickButton 353 356 279 80 # "Exit without Saving"
exitFromSelection
expected="1997-03-01 week removed replaced 2 7 19 23 31 44 <time> undo
$saved"
[[ $(logLines) == "$expected" ]] || fail "the log after the undo is: $(logLines)"
echo "a draw entered in the window was listed, taken back by undo, and gone after a restart"
