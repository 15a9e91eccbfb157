#!/usr/bin/env bash
# The commands beside a running program: import refuses while the program runs (its history
# would go stale) and works once it has ended; export, check, render and a dry run only read and
# work all the while. The rendered main window is what the screen shows above its buttons.
# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

builtIn="$LOTTO_SOURCE_DIR/resources/draws.csv"
newWeeks="$work/new.csv"
{ cat "$builtIn"; echo "1997-03-01,8,3,44,21,17,30"; } >"$newWeeks"

startX
startProgram
window=$(waitForWindow "$programPid")
readGeometry "$window"

status=0
"$LOTTO_PROGRAM" import "$newWeeks" >"$work/import.out" 2>"$work/import.err" || status=$?
[[ $status -eq 1 ]] || fail "import while the program runs ended with $status, not 1"
grep -q "the program is running; close it first" "$work/import.err" ||
    fail "import said: $(cat "$work/import.err")"
[[ ! -e $XDG_DATA_HOME/lotto648/draws.sqlite ]] || fail "the refused import made a store"

[[ $("$LOTTO_PROGRAM" import "$newWeeks" --dry-run) == "would add 1, correct 0; unchanged 356" ]] ||
    fail "the dry run did not say what the import would do"
"$LOTTO_PROGRAM" export >"$work/export.csv" || fail "export failed while the program runs"
cmp -s "$work/export.csv" "$builtIn" || fail "export is not the built-in history"
"$LOTTO_PROGRAM" check 10 16 27 30 37 47 >/dev/null || fail "check failed while the program runs"

# The emblem and the grey round it, above the buttons (which start at client row 260).
"$LOTTO_PROGRAM" render main -o "$work/main.png" || fail "render failed while the program runs"
shot="$work/screen.png"
for ((tries = 0; tries < waitSeconds * 4; ++tries)); do
    screenshot "$shot"
    convert "$shot" -crop "640x255+$windowX+$clientTop" +repage "$work/seen.png"
    convert "$work/main.png" -crop "640x255+0+0" +repage "$work/rendered.png"
    differing=$(compare -metric AE "$work/seen.png" "$work/rendered.png" null: 2>&1) || true
    [[ $differing == 0 ]] && break
    sleep 0.25
done
if [[ $differing != 0 ]]; then
    cp "$work/seen.png" "$LOTTO_OUTPUT_DIR/command-line-seen.png"
    cp "$work/main.png" "$LOTTO_OUTPUT_DIR/command-line-rendered.png"
    fail "$differing pixels of the rendered main window differ from the screen" \
        "(see $LOTTO_OUTPUT_DIR/command-line-*.png)"
fi

clickClient $((259 + 60)) $((260 + 35)) # "Exit Program"
waitForExit "$programPid"

[[ $("$LOTTO_PROGRAM" import "$newWeeks") == "added 1, corrected 0, unchanged 356" ]] ||
    fail "import after the program ended did not add the week"
"$LOTTO_PROGRAM" export | cmp -s - "$newWeeks" || fail "export does not end with the new week"
echo "import waited for the program to end; export, check, render and a dry run worked beside it"
