# What the start-up and store fault tables share: the program and the lock holder, a fresh user
# per case with a store holding one saved week, the program started, waited for and ended, and
# the run again as an ordinary user. Sourced by each table, with PROGRAM and LOCK_HOLDER as its
# arguments.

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

# Ends the table named $1: fails when a case failed; run as root, runs every case again as an
# ordinary user (nobody), whose folders other users cannot enter either.
finishFaults()
{
    if [[ $failures -ne 0 ]]; then
        echo "$failures failures ($(id -un))" >&2
        exit 1
    fi
    echo "every $1 fault case passed as $(id -un)"

    # The same cases as an ordinary user, whose folders other users cannot enter either.
    if [[ $(id -u) -eq 0 && -z ${LOTTO_FAULTS_AS_USER:-} ]] && id nobody >/dev/null 2>&1; then
        for file in "$program" "$holder" "$script" "$(dirname "$script")/fault_cases.sh" "$readme"; do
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
        LOTTO_FAULTS_OTHERS_DATA=$othersData LOTTO_FAULTS_AS_USER=1 TMPDIR=$userWork \
            setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
            bash "$script" "$program" "$holder" || status=$?
        rm -rf "$userWork"
        exit "$status"
    fi
}
