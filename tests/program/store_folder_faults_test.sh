#!/usr/bin/env bash
# The store's files and folders under faults, as processes on real files: two data folders whose
# stores lead to one file, a folder or store of another user, a store or journal that is a FIFO,
# many commands at once, no folder that can be written, and a backup restored after a killed
# session as the README says. Each case checks the message, the exit code, and that the store's
# bytes are unchanged or hold exactly what was acknowledged.
#
# Run as root, it runs every case again as an ordinary user (nobody).
#
# Usage: store_folder_faults_test.sh PROGRAM LOCK_HOLDER
set -euo pipefail

source "$(dirname "$0")/fault_cases.sh"

# Two data folders whose draws.sqlite lead to one file take one lock: the lock lies beside the
# real file.
case="two data folders, one store"
newHome linked
mkdir -m 0700 -p "$home/other/lotto648"
ln -s "$store" "$home/other/lotto648/draws.sqlite"
startProgram
if waitUntilRunning; then
    for other in "add 1997-03-08 7 8 9 10 11 12" "import $home/two.csv" "undo"; do
        XDG_DATA_HOME="$home/other" runCommand $other
        [[ $status -eq 1 && $err == *"the program is running"* ]] ||
            fail "$other through the other folder: $status $err"
    done
    storeUnchanged
    endProgram
fi
XDG_DATA_HOME="$home/other" runCommand add 1997-03-08 7 8 9 10 11 12
[[ $status -eq 0 && $(savedWeeks) == $'1997-03-01,1,2,3,4,5,6\n1997-03-08,7,8,9,10,11,12' ]] ||
    fail "the add through the other folder: $status $err $(savedWeeks)"
[[ -L $home/other/lotto648/draws.sqlite ]] || fail "the link was replaced"

# Whoever owns the folder or the store could block the program or supply its draws.
if [[ $(id -u) -eq 0 ]] && id nobody >/dev/null 2>&1; then
    for owned in "the store" "the store's folder"; do
        case="$owned of another user"
        newHome "owned-${owned//[^a-z]/}"
        if [[ $owned == "the store" ]]; then
            chown nobody "$store"
            want="belongs to another user"
        else
            chown nobody "$data" && chmod 0755 "$data"
            want="this folder belongs to another user"
        fi
        runCommand import "$home/two.csv"
        [[ $status -eq 1 && $err == *"$want"* ]] || fail "the import: $status $err"
        runCommand add 1997-03-08 7 8 9 10 11 12
        [[ $status -eq 1 && $err == *"$want"* ]] || fail "the add: $status $err"
        storeUnchanged
    done
    case="the store's folder of another user"
    startProgram
    for ((tries = 0; tries < waitSeconds * 20; ++tries)); do
        grep -q 'cannot start' "$work/program.err" && break
        sleep 0.05
    done
    grep -q "this folder belongs to another user" "$work/program.err" ||
        fail "the program said: $(cat "$work/program.err")"
    kill -TERM "$programPid"
    waitForEnd
fi

# As an ordinary user: the data folder and store that the run as root made for this.
if [[ -n ${LOTTO_FAULTS_OTHERS_DATA:-} ]]; then
    case="a data folder and store of another user"
    newHome others
    for command in "import $home/two.csv" "add 1997-03-08 7 8 9 10 11 12" export; do
        XDG_DATA_HOME=$LOTTO_FAULTS_OTHERS_DATA runCommand $command
        [[ $status -eq 1 && $err == *"belongs to another user"* ]] || fail "$command: $status $err"
    done
    XDG_DATA_HOME=$LOTTO_FAULTS_OTHERS_DATA "$program" 2>"$work/program.err" &
    programPid=$!
    children+=("$programPid")
    for ((tries = 0; tries < waitSeconds * 20; ++tries)); do
        grep -q 'cannot start' "$work/program.err" && break
        sleep 0.05
    done
    grep -q "this folder belongs to another user" "$work/program.err" ||
        fail "the program said: $(cat "$work/program.err")"
    kill -TERM "$programPid"
    waitForEnd
fi

# A store, or a side file of its journal, that is not a regular file is refused at once by every
# command and by the program, which starts with saving off; nothing waits on it or keeps the lock.
for special in "the store" "its journal"; do
    case="$special as a FIFO"
    newHome "fifo-${special//[^a-z]/}"
    fifo=$store
    [[ $special == "its journal" ]] && fifo=$store-wal
    rm -f "$fifo" && mkfifo "$fifo"
    for command in "add 1997-03-08 7 8 9 10 11 12" "import $home/two.csv" export log \
        "check 1 2 3 4 5 6" "undo --dry-run" undo; do
        runCommand $command
        [[ $status -ne 124 && $err == *"is not a regular file"* ]] ||
            fail "$command: $status $err"
    done
    [[ -p $fifo ]] || fail "the FIFO was replaced"
    startProgram
    waitUntilRunning && endProgram
    holdLock "$data"
    kill "$holderPid"
    wait "$holderPid" 2>/dev/null || true
done

# Commands started together wait for each other instead of refusing.
case="commands started at once"
newHome together
pids=()
for ((i = 0; i < 30; ++i)); do
    "$program" import "$home/two.csv" >"$work/together-$i.out" 2>&1 &
    pids+=("$!")
    children+=("$!")
done
refused=0
for pid in "${pids[@]}"; do
    wait "$pid" || refused=$((refused + 1))
done
[[ $refused -eq 0 ]] || fail "$refused of 30 were refused: $(cat "$work"/together-*.out | sort | uniq -c)"
[[ $(savedWeeks) == $'1997-03-01,1,2,3,4,5,6\n1997-03-08,7,8,9,10,11,12' ]] ||
    fail "the store holds $(savedWeeks)"
[[ $(cat "$work"/together-*.out | grep -c '^added 1,') -eq 1 ]] || fail "not one import added the week"
# The program still refuses a command at once: no command waits for it.
startProgram
if waitUntilRunning; then
    runCommand import "$home/two.csv"
    [[ $status -eq 1 && $err == *"the program is running"* ]] || fail "beside the program: $status $err"
    endProgram
fi

# With no folder that can be written, the program starts with saving off, says so once, and
# every view is drawn; the commands that only read work too.
unwritable=("the data folder under a file")
[[ $(id -u) -ne 0 ]] && unwritable+=("no home")
for where in "${unwritable[@]}"; do
    case="$where"
    newHome "unwritable-${where//[^a-z]/}"
    : >"$home/a-file"
    if [[ $where == "no home" ]]; then
        noFolder=(env -u XDG_DATA_HOME HOME=/nonexistent)
    else
        noFolder=(env XDG_DATA_HOME="$home/a-file/data")
    fi
    "${noFolder[@]}" "$program" 2>"$work/program.err" &
    programPid=$!
    children+=("$programPid")
    for ((tries = 0; tries < waitSeconds * 20; ++tries)); do
        grep -q 'saving is off' "$work/program.err" && break
        sleep 0.05
    done
    sleep 0.5
    kill -0 "$programPid" 2>/dev/null || fail "the program did not start: $(cat "$work/program.err")"
    [[ $(grep -c 'saving is off' "$work/program.err") -eq 1 ]] ||
        fail "the program said: $(cat "$work/program.err")"
    kill -TERM "$programPid"
    waitForEnd
    [[ $status -eq $((128 + 15)) ]] || fail "SIGTERM ended the program with $status"
    for view in main frequency-analyzer regression-analyzer conjunction-analyzer overdue-chart \
        skipping-table patterns random-generator frequency-chart trend-graph entry; do
        status=0
        "${noFolder[@]}" "$program" render "$view" -o "$home/$view.png" 2>"$work/err" || status=$?
        [[ $status -eq 0 && -s $home/$view.png ]] || fail "render $view: $status $(cat "$work/err")"
    done
    status=0
    "${noFolder[@]}" "$program" add 1997-03-08 7 8 9 10 11 12 2>"$work/err" || status=$?
    [[ $status -eq 1 && $(cat "$work/err") == "lotto648 add: "* ]] ||
        fail "the add: $status $(cat "$work/err")"
    storeUnchanged
done

# The README's restore steps, word for word, after a session that was killed with its latest
# change still in the journal: afterwards the store holds the copy, and the journal of the killed
# session is laid over nothing.
case="a backup restored as the README says, after a killed session"
if command -v sqlite3 >/dev/null; then
    newHome restore
    mkdir "$HOME/.local" && mv "$XDG_DATA_HOME" "$HOME/.local/share"
    export XDG_DATA_HOME="$HOME/.local/share"
    data="$XDG_DATA_HOME/lotto648" store="$XDG_DATA_HOME/lotto648/draws.sqlite"
    cp "$store" "$HOME/draws-backup.sqlite"
    runCommand import "$home/two.csv"
    # The killed session: a change still in the journal, never folded into the file.
    { sqlite3 "$store" "PRAGMA wal_autocheckpoint=0; DELETE FROM versions;" \
        '.system kill -KILL $PPID' || true; } 2>/dev/null
    [[ -s $store-wal ]] || fail "the killed session left no journal"
    steps=$(awk '/^To restore/ { found = 1 } found && /^    / { print substr($0, 5); block = 1; next }
        block { exit }' "$readme")
    [[ $steps == *"cp ~/draws-backup.sqlite draws.sqlite"* ]] || fail "the README's steps: $steps"
    (cd "$HOME" && env -u XDG_DATA_HOME sh -e -c "$steps") || fail "the README's steps failed"
    [[ $(savedWeeks) == "1997-03-01,1,2,3,4,5,6" ]] || fail "the restored store holds $(savedWeeks)"
    startProgram
    waitUntilRunning && endProgram
    ! grep -q "cannot be" "$work/program.err" || fail "the program said: $(cat "$work/program.err")"
    [[ $(savedWeeks) == "1997-03-01,1,2,3,4,5,6" ]] || fail "after a start the store holds $(savedWeeks)"
    nextImportAndStartWork
    export XDG_DATA_HOME="$home/data"
fi

finishFaults store-folder
