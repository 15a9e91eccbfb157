#!/usr/bin/env bash
# A logout, a shutdown, a closed terminal and a lost X server end the program in order: after a
# save, SIGTERM, SIGHUP or the end of the X server leave the store closed, so that draws.sqlite
# alone, copied without its side files, holds the save. The program ends by the signal that
# asked (SIGTERM, SIGHUP) and with 1 when its display went away, also when it was started with
# its standard streams closed.
# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

# The server of the last startX.
xServer()
{
    local pid
    for pid in "${started[@]}"; do
        if [[ $(cat "/proc/$pid/comm" 2>/dev/null) == Xvfb ]]; then server=$pid; fi
    done
}

# Saves the draw of the next week with a fresh store of its own, and leaves the program open
# at the date selection.
saveANewWeek()
{
    export XDG_DATA_HOME="$work/data-$1"
    mkdir -m 0700 "$XDG_DATA_HOME"
    store="$XDG_DATA_HOME/lotto648/draws.sqlite"
    openMain
    openEntry new
    for n in 44 2 19 23 31 7; do clickNumber "$n"; done
    saveEntry
    waitForTitle "$selectTitle"
}

# draws.sqlite alone holds the save.
expectSaveInTheFileAlone()
{
    local alone="$work/alone-$1"
    mkdir -m 0700 "$alone" "$alone/lotto648"
    cp "$store" "$alone/lotto648/draws.sqlite"
    local last
    last=$(XDG_DATA_HOME=$alone "$LOTTO_PROGRAM" export | tail -n 1)
    [[ $last == "1997-03-01,2,7,19,23,31,44" ]] ||
        fail "$1: draws.sqlite alone ends with \"$last\", not the save"
    [[ ! -s $store-wal ]] || fail "$1: the journal was left beside the store"
}

startX
for signal in TERM HUP; do
    saveANewWeek "$signal"
    kill -"$signal" "$programPid"
    waitForExit "$programPid"
    [[ $exitStatus -eq $((128 + $(kill -l "$signal"))) ]] ||
        fail "SIG$signal ended the program with $exitStatus"
    expectSaveInTheFileAlone "SIG$signal"
done

# Started with its standard streams closed, and with a warning of Qt's at start (there is no
# runtime folder), the program shows its window and ends by SIGTERM all the same: no file it
# opened took the number of a closed stream and with it the warning.
for closed in "1 and 2" "0, 1 and 2"; do
    case $closed in
    "1 and 2") env -u XDG_RUNTIME_DIR "$LOTTO_PROGRAM" >&- 2>&- & ;;
    *) env -u XDG_RUNTIME_DIR "$LOTTO_PROGRAM" <&- >&- 2>&- & ;;
    esac
    programPid=$!
    started+=("$programPid")
    waitForWindow "$programPid" >/dev/null
    kill -TERM "$programPid"
    waitForExit "$programPid"
    [[ $exitStatus -eq $((128 + 15)) ]] ||
        fail "with standard streams $closed closed, SIGTERM ended the program with $exitStatus"
done

saveANewWeek x-lost
xServer
kill -TERM "$server"
waitForExit "$programPid"
[[ $exitStatus -eq 1 ]] || fail "the lost display ended the program with $exitStatus"
expectSaveInTheFileAlone "the lost X server"
echo "SIGTERM, SIGHUP and the lost X server left the save in draws.sqlite alone"
