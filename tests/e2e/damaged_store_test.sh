#!/usr/bin/env bash
# A store of saved draws that cannot be used is reported once at start, the program goes on,
# and the file keeps every byte, even after the user tried to save.
# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

store="$XDG_DATA_HOME/lotto648/draws.sqlite"
mkdir -p "$(dirname "$store")"
printf 'date,n1,n2,n3,n4,n5,n6\n1990-05-05,12,15,19,24,28,30\n' >"$store"
cp "$store" "$work/original"

startX
startProgram
main=$(waitForWindow "$programPid")
message=""
for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
    message=$(xdotool search --all --onlyvisible --pid "$programPid" --name "^Saved Draws Not Used\$" \
        2>/dev/null | head -n 1) || true
    [[ -n $message ]] && break
    sleep 0.1
done
[[ -n $message ]] || fail "no message about the store within ${waitSeconds}s"
# OK closes it (Return presses the default button; the first key may come before the box can
# take it).
closed=0
for ((tries = 0; tries < waitSeconds * 5; ++tries)); do
    xdotool key --window "$message" Return 2>/dev/null || true
    sleep 0.2
    if [[ -z $(xdotool search --all --onlyvisible --pid "$programPid" \
        --name "^Saved Draws Not Used\$" 2>/dev/null) ]]; then
        closed=1
        break
    fi
done
[[ $closed -eq 1 ]] || fail "the message about the store did not close"

# The program goes on: "Exit Program" still ends it.
readGeometry "$main"
clickClient $((259 + 60)) $((260 + 35))
waitForExit "$programPid"
[[ $exitStatus -eq 0 ]] || fail "exit code $exitStatus"
cmp -s "$store" "$work/original" || fail "the store was changed"
# Only the store and the program's lock, which lives beside it.
[[ $(find "$(dirname "$store")" -mindepth 1 ! -name lotto648.lock | wc -l) -eq 1 ]] ||
    fail "files appeared beside the store: $(ls "$(dirname "$store")")"
echo "an unusable store was reported, the program went on and the file is as it was"
