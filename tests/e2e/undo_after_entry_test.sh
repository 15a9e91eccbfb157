#!/usr/bin/env bash
# Draws entered in the window can be taken back from the command line, one save at a time. With
# real clicks: enter the draws of two new weeks, each saved on its own, and quit; the log lists
# them as two changes saved in the entry window; while the program runs again, undo refuses;
# once it has quit, one undo removes the second week and the next the first; after a new start
# the latest draw is the built-in one again, and the log shows both saves and both undos.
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

# 1. The draws of the new weeks March 1 and March 8, 1997, each saved in the entry window, and
#    the program quit.
openMain
openEntry new
for n in 44 2 19 23 31 7; do clickNumber "$n"; done
expectChosen entered 2 7 19 23 31 44
saveEntry
waitForTitle "$selectTitle"
clickButton 160 310 150 40 # "1 Draw Ahead"
clickButton 318 310 310 60 # "Enter/Change Data"
waitForTitle "$entryTitle"
for n in 6 5 4 3 2 1; do clickNumber "$n"; done
expectChosen second 1 2 3 4 5 6
saveEntry
exitFromSelection

first="1997-03-01 2 7 19 23 31 44 new week <time> entry window change 1"
second="1997-03-08 1 2 3 4 5 6 new week <time> entry window change 2"
saved="$second
$first"
[[ $(logLines) == "$saved" ]] || fail "the log after the saves is: $(logLines)"

# 2. While the program runs, undo refuses and changes nothing.
openMain
status=0
"$LOTTO_PROGRAM" undo >"$work/undo.out" 2>"$work/undo.err" || status=$?
[[ $status -eq 1 ]] || fail "undo while the program runs ended with $status, not 1"
grep -q "the program is running; close it first" "$work/undo.err" ||
    fail "undo said: $(cat "$work/undo.err")"
[[ $(logLines) == "$saved" ]] || fail "the refused undo changed the log: $(logLines)"
openEntry
expectChosen still-there 1 2 3 4 5 6
clickButton 353 356 279 80 # "Exit without Saving"
exitFromSelection

# 3. Once it has quit, the first undo removes the second week, and the next the first.
[[ $("$LOTTO_PROGRAM" undo --dry-run) == "would remove the week of Saturday March  8, 1997 (1 2 3 4 5 6)" ]] ||
    fail "the dry run said: $("$LOTTO_PROGRAM" undo --dry-run)"
[[ $("$LOTTO_PROGRAM" undo) == "removed the week of Saturday March  8, 1997 (1 2 3 4 5 6)" ]] ||
    fail "the first undo did not say what it did"
[[ $("$LOTTO_PROGRAM" undo) == "removed the week of Saturday March  1, 1997 (2 7 19 23 31 44)" ]] ||
    fail "the second undo did not say what it did"
"$LOTTO_PROGRAM" export | cmp -s - "$builtIn" || fail "after the undos the history is not the built-in one"

# 4. After a new start the latest draw is the built-in one of February 22, 1997 again, and
#    the log shows both saves, taken back, and both undos.
openMain
openEntry
expectChosen after-undo 10 16 27 30 37 47
clickButton 353 356 279 80 # "Exit without Saving"
exitFromSelection
expected="1997-03-01 week removed replaced 2 7 19 23 31 44 <time> undo change 4, takes back 1
1997-03-08 week removed replaced 1 2 3 4 5 6 <time> undo change 3, takes back 2
${second}, taken back
${first}, taken back"
[[ $(logLines) == "$expected" ]] || fail "the log after the undos is: $(logLines)"
echo "two draws entered in the window were listed, taken back by two undos, and gone after a restart"
