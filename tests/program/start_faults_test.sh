#!/usr/bin/env bash
# Start-up and the store's lock under faults, as processes on real files: a lock file left empty,
# the lock of a killed copy, copies killed while they take the lock, no or an unusable runtime
# folder, a lock in the shared temporary folder, a command saving at start, an import waiting on
# a pipe, a folder every user may write in, a relative and a non-UTF-8 XDG_DATA_HOME, a umask
# of 000, no display, closed standard streams and escapes in the folder's name. Each case checks
# the message, the exit code, and that the store's bytes are unchanged or hold exactly what was
# acknowledged.
#
# Run as root, it runs every case again as an ordinary user (nobody).
#
# Usage: start_faults_test.sh PROGRAM LOCK_HOLDER
set -euo pipefail

source "$(dirname "$0")/fault_cases.sh"

# Every command names the same store as the program: each one sees the saved week.
case="every command reads the saved weeks"
newHome commands
runCommand export
[[ $status -eq 0 && $out == *$'\n1997-03-01,1,2,3,4,5,6' ]] || fail "export: $status $err"
runCommand check 1 2 3 4 5 6
[[ $status -eq 0 && $out == *"1997-03-01  1 2 3 4 5 6  (6 matched)"* ]] ||
    fail "check: $status $out $err"
runCommand import "$home/one.csv" --dry-run
[[ $status -eq 0 && $out == "would add 0, correct 0; unchanged 357" ]] || fail "import: $out $err"
for view in trend-graph frequency-chart entry; do
    runCommand render "$view" --date 1997-03-01 -o "$home/$view.png"
    [[ $status -eq 0 && -s $home/$view.png ]] || fail "render $view of the saved week: $status $err"
done
runCommand render frequency-analyzer -o "$home/saved.png"
XDG_DATA_HOME="$home/none" runCommand render frequency-analyzer -o "$home/built-in.png"
! cmp -s "$home/saved.png" "$home/built-in.png" || fail "render drew the built-in history"
storeUnchanged

case="an empty lock file"
newHome empty-lock
mkdir -p "$data" && : >"$data/lotto648.lock"
nextImportAndStartWork

case="the lock of a killed program"
newHome killed
startProgram
waitUntilRunning
kill -KILL "$programPid"
wait "$programPid" 2>/dev/null || true
[[ -S $data/lotto648.socket && -e $data/lotto648.lock ]] || fail "the killed copy left nothing"
nextImportAndStartWork

case="copies killed while they take the lock"
newHome killed-starting
for ((trial = 0; trial < 20; ++trial)); do
    startProgram
    sleep "0.0$((trial % 10))"
    kill -KILL "$programPid"
    wait "$programPid" 2>/dev/null || true
    "$program" import "$home/one.csv" >/dev/null 2>&1 &
    importPid=$!
    sleep "0.00$((trial % 10))"
    kill -KILL "$importPid" 2>/dev/null || true
    wait "$importPid" 2>/dev/null || true
done
nextImportAndStartWork

for runtime in unset /nonexistent/runtime "a file"; do
    case="a runtime folder that is $runtime"
    newHome "runtime-${runtime//[^a-z]/}"
    case $runtime in
    unset) withRuntime=(env -u XDG_RUNTIME_DIR) ;;
    "a file") : >"$home/runtime-file" && withRuntime=(env XDG_RUNTIME_DIR="$home/runtime-file") ;;
    *) withRuntime=(env XDG_RUNTIME_DIR="$runtime") ;;
    esac
    # The program started without the runtime folder and the import with it, and the other way
    # round: one lock, beside the store, either way.
    "${withRuntime[@]}" "$program" 2>"$work/program.err" &
    programPid=$!
    children+=("$programPid")
    waitUntilRunning
    refusedWhileRunning
    status=0
    "${withRuntime[@]}" "$program" || status=$?
    [[ $status -eq 0 ]] || fail "a second copy ended with $status"
    endProgram
    startProgram
    waitUntilRunning
    status=0
    out=$("${withRuntime[@]}" "$program" import "$home/two.csv" 2>"$work/err") || status=$?
    [[ $status -eq 1 && $(cat "$work/err") == *"the program is running"* ]] ||
        fail "an import without the runtime folder: $status $(cat "$work/err")"
    storeUnchanged
    endProgram
    leftovers=$(find "$TMPDIR" "$home" -maxdepth 1 -name 'lotto648*')
    [[ -z $leftovers ]] || fail "files outside the store's folder: $leftovers"
done

case="a lock held in the shared temporary folder"
newHome shared-tmp
holdLock "$TMPDIR"
XDG_RUNTIME_DIR= nextImportAndStartWork
kill "$holderPid"
wait "$holderPid" 2>/dev/null || true

# The refusal names the command that holds the store.
for holding in import add undo; do
    case="$holding saving while the program starts"
    newHome "command-saving-$holding"
    holdLock "$data" "$holding"
    startProgram
    # The program waits a little for the command, then says why it cannot start, and keeps
    # saying it on screen until the user closes the message.
    for ((tries = 0; tries < waitSeconds * 20; ++tries)); do
        grep -q 'cannot start' "$work/program.err" && break
        sleep 0.05
    done
    grep -q "the program cannot start: Another command (lotto648 $holding) is saving" \
        "$work/program.err" || fail "the program said: $(cat "$work/program.err")"
    kill -0 "$programPid" 2>/dev/null || fail "the program did not show why it cannot start"
    kill -TERM "$programPid"
    waitForEnd
    [[ $status -eq $((128 + 15)) ]] || fail "SIGTERM ended the refused program with $status"
    [[ ! -e $data/lotto648.socket ]] || fail "the refused program listens"
    storeUnchanged
    kill "$holderPid"
    wait "$holderPid" 2>/dev/null || true
    nextImportAndStartWork
done

# An import reads its input before it takes the lock: one that waits on a pipe nobody writes to
# holds nothing.
case="an import waiting for its input"
newHome fifo
mkfifo "$home/fifo"
"$program" import "$home/fifo" >"$work/fifo.out" 2>&1 &
importPid=$!
children+=("$importPid")
startProgram
waitUntilRunning && endProgram
cat "$home/two.csv" >"$home/fifo"
status=0
wait "$importPid" || status=$?
[[ $status -eq 0 && $(cat "$work/fifo.out") == "added 1, corrected 0, unchanged 357" ]] ||
    fail "the import of the pipe: $status $(cat "$work/fifo.out")"

case="a store folder every user may write in"
newHome open-folder
chmod 0777 "$data"
startProgram
for ((tries = 0; tries < waitSeconds * 20; ++tries)); do
    grep -q 'cannot start' "$work/program.err" && break
    sleep 0.05
done
grep -q "every user may write in this folder" "$work/program.err" ||
    fail "the program said: $(cat "$work/program.err")"
kill -TERM "$programPid"
waitForEnd
storeUnchanged
[[ ! -e $data/lotto648.socket ]] || fail "the refused program listens"

case="a relative XDG_DATA_HOME"
newHome relative
mkdir "$home/cwd"
cd "$home/cwd"
XDG_DATA_HOME=relative/data runCommand import "$home/two.csv"
[[ $status -eq 0 ]] || fail "the import: $status $err"
[[ -z $(ls -A "$home/cwd") ]] || fail "the import wrote under the current folder"
[[ -s $HOME/.local/share/lotto648/draws.sqlite ]] || fail "no store in ~/.local/share"
export XDG_DATA_HOME=relative/data
data="$HOME/.local/share/lotto648"
startProgram
waitUntilRunning && endProgram
[[ -z $(ls -A "$home/cwd") ]] || fail "the program wrote under the current folder"
cd "$work"
storeUnchanged

case="a non-UTF-8 XDG_DATA_HOME"
newHome non-utf8
strange="$home/"$'d\xe9ta\xff'
before=$(ls -A "$home" | wc -l)
export XDG_DATA_HOME=$strange
data="$strange/lotto648"
runCommand import "$home/two.csv"
[[ $status -eq 0 ]] || fail "the import: $status $err"
[[ -s $data/draws.sqlite ]] || fail "no store in the folder named by the bytes"
[[ $(ls -A "$home" | wc -l) -eq $((before + 1)) ]] || fail "other folders were made: $(ls -A "$home")"
[[ $out == "added 2, corrected 0, unchanged 356" ]] || fail "the import said $out"
[[ $(savedWeeks) == $'1997-03-01,1,2,3,4,5,6\n1997-03-08,7,8,9,10,11,12' ]] ||
    fail "the new store holds $(savedWeeks)"
# The commands that read the versions find them under the same bytes.
runCommand log
[[ $status -eq 0 && $(grep -c "new week" <<<"$out") -eq 2 ]] || fail "log: $status $out $err"
runCommand undo --dry-run
[[ $status -eq 0 && $out == "would take back change 1 (import), 2 weeks:"$'\n'"  would remove the week of Saturday March  1, 1997 (1 2 3 4 5 6)"$'\n'"  would remove the week of Saturday March  8, 1997 (7 8 9 10 11 12)" ]] ||
    fail "undo --dry-run: $status $out $err"
startProgram
waitUntilRunning && endProgram
export XDG_DATA_HOME="$home/data"
data="$XDG_DATA_HOME/lotto648"
storeUnchanged

case="a umask of 000"
newHome umask
status=0
(umask 000 && XDG_DATA_HOME="$home/new/data" "$program" import "$home/two.csv" >/dev/null) ||
    status=$?
[[ $status -eq 0 ]] || fail "the import ended with $status"
for folder in "$home/new" "$home/new/data" "$home/new/data/lotto648"; do
    [[ $(stat -c %a "$folder") == 700 ]] || fail "$folder has mode $(stat -c %a "$folder")"
done

case="no display"
newHome no-display
for setting in "DISPLAY unset" "DISPLAY=:4711" "QT_QPA_PLATFORM=nosuchplatform"; do
    status=0
    case $setting in
    "DISPLAY unset") env -u QT_QPA_PLATFORM -u DISPLAY "$program" 2>"$work/err" || status=$? ;;
    DISPLAY=*) env -u QT_QPA_PLATFORM DISPLAY=:4711 "$program" 2>"$work/err" || status=$? ;;
    *) QT_QPA_PLATFORM=nosuchplatform "$program" 2>"$work/err" || status=$? ;;
    esac
    [[ $status -eq 1 ]] || fail "$setting: exit code $status"
    grep -q '^lotto648: no display could be opened' "$work/err" || fail "$setting: $(cat "$work/err")"
    ! grep -q 'Reinstalling' "$work/err" || fail "$setting: the platform's advice was shown"
    storeUnchanged
done

# Qt warns at start without a runtime folder. A file the program opens on the number of a closed
# standard stream would take that warning (or a command's report) as if it were its own data.
case="closed standard streams"
newHome closed-streams
for closed in "1 and 2" "0, 1 and 2"; do
    case $closed in
    "1 and 2") env -u XDG_RUNTIME_DIR "$program" >&- 2>&- & ;;
    *) env -u XDG_RUNTIME_DIR "$program" <&- >&- 2>&- & ;;
    esac
    programPid=$!
    children+=("$programPid")
    if waitUntilRunning; then
        # Still running a while later: nothing it read made it end.
        sleep 0.5
        kill -0 "$programPid" 2>/dev/null || fail "with $closed closed the program ended by itself"
        endProgram
    fi
    storeUnchanged
done
status=0
"$program" import "$home/two.csv" <&- >&- 2>"$work/err" || status=$?
[[ $status -eq 0 && -z $(cat "$work/err") ]] ||
    fail "an import with standard output closed: $status $(cat "$work/err")"
[[ ! -s $data/lotto648.lock ]] || fail "the import's report went into the lock file"
[[ $(savedWeeks) == $'1997-03-01,1,2,3,4,5,6\n1997-03-08,7,8,9,10,11,12' ]] ||
    fail "the store holds $(savedWeeks)"

# The folder's name reaches standard error escaped, as the commands show names.
case="terminal escapes in the folder's name"
newHome escapes
export XDG_DATA_HOME="$home/"$'data\e]0;owned\a'
data="$XDG_DATA_HOME/lotto648"
runCommand import "$home/two.csv"
[[ $status -eq 0 ]] || fail "the import: $status $err"
chmod 0777 "$data"
startProgram
for ((tries = 0; tries < waitSeconds * 20; ++tries)); do
    grep -q 'cannot start' "$work/program.err" && break
    sleep 0.05
done
grep -qF 'data\x1b]0;owned\x07/lotto648: every user may write' "$work/program.err" ||
    fail "the program said: $(cat "$work/program.err")"
! LC_ALL=C grep -q $'[\x01-\x1f]' "$work/program.err" || fail "raw control characters were shown"
kill -TERM "$programPid"
waitForEnd
export XDG_DATA_HOME="$home/data"
data="$XDG_DATA_HOME/lotto648"

finishFaults start-up
