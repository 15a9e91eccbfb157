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

program=$(realpath "${1:?the program}")
holder=$(realpath "${2:?the lock holder}")
script=$(realpath "$0")
readme=$(realpath "$(dirname "$script")/../../README.md")
readonly tmpBefore=${TMPDIR:-/tmp}
# Every wait is bounded only to catch a hang, so the bound is generous: a loaded or slow
# machine, or a build under the sanitizers, passes. Speed is measured in bench/.
readonly waitSeconds=30

work=$(mktemp -d)
chmod 0755 "$work"
children=()
cleanup()
{
    local status=$?
    local pid
    for pid in "${children[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

failures=0
fail()
{
    echo "FAIL [$case]: $*" >&2
    failures=$((failures + 1))
}

# A fresh user: a home with the usual folders, and a store holding one saved week.
newHome()
{
    home="$work/home-$1"
    mkdir -m 0700 "$home" "$home/runtime" "$home/tmp"
    export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime"
    export TMPDIR="$home/tmp" QT_QPA_PLATFORM=offscreen
    unset DISPLAY WAYLAND_DISPLAY
    data="$XDG_DATA_HOME/lotto648"
    store="$data/draws.sqlite"
    "$program" export >"$home/built-in.csv"
    { cat "$home/built-in.csv"; echo "1997-03-01,1,2,3,4,5,6"; } >"$home/one.csv"
    { cat "$home/one.csv"; echo "1997-03-08,7,8,9,10,11,12"; } >"$home/two.csv"
    runCommand import "$home/one.csv"
    [[ $status -eq 0 && $out == "added 1, corrected 0, unchanged 356" ]] ||
        fail "the first import: $status $out $err"
    keepStore
}

keepStore() { cp "$store" "$work/kept.sqlite"; }
storeUnchanged() { cmp -s "$store" "$work/kept.sqlite" || fail "the store's bytes changed"; }
# The saved weeks as the commands read them.
savedWeeks() { "$program" export | tail -n +358; }

# Runs the program's command line; sets status, out and err.
runCommand()
{
    status=0
    out=$(timeout "$waitSeconds" "$program" "$@" 2>"$work/err") || status=$?
    err=$(cat "$work/err")
}

# Starts the program in the background (pid in programPid, its errors in $work/program.err).
startProgram()
{
    "$program" 2>"$work/program.err" &
    programPid=$!
    children+=("$programPid")
}

# Waits until the started program runs: it listens beside its store once it holds the lock (a
# socket file a killed copy left has no listener in the kernel's list).
waitUntilRunning()
{
    local tries
    for ((tries = 0; tries < waitSeconds * 20; ++tries)); do
        LC_ALL=C grep -qF "$data/lotto648.socket" /proc/net/unix &&
            kill -0 "$programPid" 2>/dev/null && return 0
        kill -0 "$programPid" 2>/dev/null || break
        sleep 0.05
    done
    fail "the program did not start: $(cat "$work/program.err")"
    return 1
}

# Waits for the started program to end; sets status.
waitForEnd()
{
    status=0
    local tries
    for ((tries = 0; tries < waitSeconds * 20; ++tries)); do
        kill -0 "$programPid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$programPid" 2>/dev/null && { kill -KILL "$programPid"; fail "the program did not end"; }
    wait "$programPid" || status=$?
}

# Ends a running program as a logout does; it ends by that signal, its store closed in order.
endProgram()
{
    kill -TERM "$programPid" || true
    waitForEnd
    [[ $status -eq $((128 + 15)) ]] || fail "SIGTERM ended the program with $status"
    [[ ! -e $store-wal || ! -s $store-wal ]] || fail "the journal was left beside the store"
}

# After whatever went before, the next import and the next start work.
nextImportAndStartWork()
{
    runCommand import "$home/two.csv"
    [[ $status -eq 0 && $out == "added 1, corrected 0, unchanged 357" ]] ||
        fail "the next import: $status $out $err"
    [[ $(savedWeeks) == $'1997-03-01,1,2,3,4,5,6\n1997-03-08,7,8,9,10,11,12' ]] ||
        fail "the store holds $(savedWeeks)"
    startProgram
    waitUntilRunning && endProgram
}

# Holds the store's lock in folder $1 as a command that is saving does, named $2 when given
# (pid in holderPid).
holdLock()
{
    rm -f "$work/holder.out"
    "$holder" "$@" >"$work/holder.out" &
    holderPid=$!
    children+=("$holderPid")
    local tries
    for ((tries = 0; tries < waitSeconds * 20; ++tries)); do
        [[ -s $work/holder.out ]] && return 0
        sleep 0.05
    done
    fail "the lock in $1 could not be held"
}

# A later start while the program runs ends at once with 0, and an import is refused.
refusedWhileRunning()
{
    runCommand import "$home/two.csv"
    [[ $status -eq 1 && $err == *"the program is running"* ]] ||
        fail "an import while the program runs: $status $err"
    storeUnchanged
}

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
[[ $status -eq 0 && $out == "would remove the week of Saturday March  8, 1997 (7 8 9 10 11 12)" ]] ||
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

if [[ $failures -ne 0 ]]; then
    echo "$failures failures ($(id -un))" >&2
    exit 1
fi
echo "every start-up fault case passed as $(id -un)"

# The same cases as an ordinary user, whose folders other users cannot enter either.
if [[ $(id -u) -eq 0 && -z ${LOTTO_FAULTS_AS_USER:-} ]] && id nobody >/dev/null 2>&1; then
    for file in "$program" "$holder" "$script"; do
        setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups test -r "$file" || {
            echo "an ordinary user cannot read $file: the run as root is all" >&2
            exit 0
        }
    done
    userWork=$(mktemp -d -p "$tmpBefore")
    chown nobody "$userWork"
    # A data folder with a store in it, root's, that every user may read.
    othersData="$work/others"
    mkdir -m 0755 -p "$othersData/lotto648"
    cp "$work/kept.sqlite" "$othersData/lotto648/draws.sqlite"
    chmod 0644 "$othersData/lotto648/draws.sqlite"
    status=0
    LOTTO_FAULTS_OTHERS_DATA=$othersData LOTTO_FAULTS_AS_USER=1 TMPDIR=$userWork setpriv --reuid=nobody --regid="$(id -g nobody)" \
        --clear-groups bash "$script" "$program" "$holder" || status=$?
    rm -rf "$userWork"
    exit "$status"
fi
