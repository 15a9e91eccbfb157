#!/usr/bin/env bash
# The store under faults, as processes on real files: the real lotto648 reads and writes a store
# that is behind a symbolic link with a journal still pending, crafted (a trigger, an extra
# column, a view), held by another process, or on a disk filled to the last byte. Each case
# checks the exit code, the message, and that the store holds exactly what it held before or
# what was acknowledged.
set -euo pipefail

program=${LOTTO_PROGRAM:?the program to test}
builtIn=${LOTTO_SOURCE_DIR:?the source tree}/resources/draws.csv
command -v sqlite3 >/dev/null || { echo "skipped: the sqlite3 command is not installed"; exit 77; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

withWeek() { { cat "$builtIn"; printf '%s\n' "$@"; } >"$root/weeks.csv"; echo "$root/weeks.csv"; }
week1=1997-03-01,8,3,44,21,17,30
week2=1997-03-08,1,2,3,4,5,6

# A fresh home for one case: the data folder of the program, and its runtime folder.
fresh()
{
    export XDG_DATA_HOME="$root/$1/data" XDG_RUNTIME_DIR="$root/$1/runtime"
    mkdir -p "$XDG_DATA_HOME/lotto648" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    store="$XDG_DATA_HOME/lotto648/draws.sqlite"
}

# The bytes of every file beside the store, to compare before and after.
snapshot() { (cd "$(dirname "$store")" && for f in *; do [[ -e $f ]] && echo "$f $(sha1sum <"$f")"; done); }

# run NAME EXPECTED-STATUS MESSAGE-PART COMMAND...: runs a command of the program.
run()
{
    local name=$1 expected=$2 message=$3 status=0
    shift 3
    "$program" "$@" >"$root/out" 2>"$root/err" </dev/null || status=$?
    [[ $status -eq $expected ]] || fail "$name: '$*' ended with $status, not $expected: $(cat "$root/err")"
    if [[ -n $message ]]; then
        grep -qF -- "$message" "$root/err" "$root/out" || fail "$name: '$*' did not say '$message': $(cat "$root/err")"
    fi
    if grep -q "mended" "$root/err"; then fail "$name: told to mend a sound or crafted file"; fi
}

lastLine() { "$program" export | tail -1; }

# --- A store behind a symbolic link, with its latest save still in the journal beside the target.
fresh link
run "link: import" 0 "added 1" import "$(withWeek "$week1")"
mkdir -p "$root/link/elsewhere"
mv "$store" "$root/link/elsewhere/draws.sqlite"
ln -s "$root/link/elsewhere/draws.sqlite" "$store"
# A second week lands in the journal, and the writer is killed before it folds it in.
{ sqlite3 "$root/link/elsewhere/draws.sqlite" \
    "PRAGMA wal_autocheckpoint=0; INSERT INTO versions(week,n1,n2,n3,n4,n5,n6,saved_at,source,change_id) VALUES(357,1,2,3,4,5,6,0,'import',2);" \
    '.system kill -KILL $PPID' || true; } 2>/dev/null
[[ -s $root/link/elsewhere/draws.sqlite-wal ]] || fail "link: no journal was left pending"
[[ $(lastLine) == "$week2" ]] || fail "link: export missed the week in the journal beside the target"
run "link: import over the journal" 0 "added 1, corrected 0, unchanged 358" import \
    "$(withWeek "$week1" "$week2" 1997-03-15,7,8,9,10,11,12)"
[[ -L $store ]] || fail "link: the symbolic link was replaced"
[[ ! -e $store-wal && ! -e $store-shm ]] || fail "link: side files were made beside the link"
[[ ! -e $root/link/elsewhere/draws.sqlite-wal ]] || fail "link: the journal was not folded in at the end"
cp "$root/link/elsewhere/draws.sqlite" "$root/link/copy.sqlite"
[[ $(sqlite3 "$root/link/copy.sqlite" "SELECT count(*) FROM versions") == 3 ]] ||
    fail "link: the file alone does not hold the three saved weeks"

# --- Crafted stores: each is refused by every command, and keeps every byte.
crafted()
{
    local name=$1 sql=$2 message=$3
    fresh "$name"
    run "$name: import" 0 "added 1" import "$(withWeek "$week1")"
    sqlite3 "$store" "$sql"
    local before
    before=$(snapshot)
    run "$name: export" 1 "$message" export
    run "$name: import" 1 "$message" import "$(withWeek "$week1" "$week2")"
    [[ $(snapshot) == "$before" ]] || fail "$name: the store or the files beside it changed"
}
crafted trigger "CREATE TRIGGER keep AFTER INSERT ON versions BEGIN DELETE FROM versions; END;" \
    'it holds a trigger "keep" that the program never makes'
crafted column "ALTER TABLE versions ADD COLUMN note TEXT" "not the shape the program writes"
crafted view "CREATE VIEW draws AS SELECT * FROM versions" 'it holds a view "draws"'

# --- A store held by another process: a moment's hold is waited for, a longer one is said, and
# the store is untouched; once it is free the same import works.
fresh busy
run "busy: import" 0 "added 1" import "$(withWeek "$week1")"
sqlite3 "$store" "BEGIN IMMEDIATE;" ".system sleep 1" "COMMIT;" &
sleep 0.3
run "busy: a moment" 0 "added 1" import "$(withWeek "$week1" "$week2")"
wait
fresh busy-long
run "busy-long: import" 0 "added 1" import "$(withWeek "$week1")"
sqlite3 "$store" "BEGIN IMMEDIATE;" ".system sleep 6" "COMMIT;" &
holder=$!
sleep 0.3
before=$(sqlite3 "$store" "SELECT count(*), max(id) FROM versions")
run "busy-long: held" 1 "in use by another program" import "$(withWeek "$week1" "$week2")"
run "busy-long: export beside it" 0 "" export
wait "$holder"
[[ $(sqlite3 "$store" "SELECT count(*), max(id) FROM versions") == "$before" ]] ||
    fail "busy-long: the refused import wrote"
run "busy-long: free again" 0 "added 1" import "$(withWeek "$week1" "$week2")"

# --- A disk filled to the last byte (a private tmpfs): refused imports leave the folder as they
# found it and say that the disk is full; later commands read the store, and once there is room
# the same import works.
if [[ $(id -u) -ne 0 ]] || ! unshare -m true 2>/dev/null; then
    echo "skipped the full disk: making a private tmpfs needs the superuser and a mount namespace"
else
    fresh full
    cp "$(withWeek "$week1")" "$root/first.csv"
    cp "$(withWeek "$week1" "$week2")" "$root/second.csv"
    unshare -m bash -euo pipefail -c '
        program=$1 root=$2 first=$3 second=$4 store=$XDG_DATA_HOME/lotto648/draws.sqlite
        mount -t tmpfs -o size=512k tmpfs "$XDG_DATA_HOME"
        mkdir -p "$XDG_DATA_HOME/lotto648"
        # The lock beside the store is made by every writer and holds no data.
        listing() { ls -A "$XDG_DATA_HOME/lotto648" | grep -vx lotto648.lock || true; }
        folderState() { listing; if [[ -e $store ]]; then sha1sum <"$store"; fi; }
        fill() { head -c 100000000 /dev/zero >"$XDG_DATA_HOME/fill" 2>/dev/null || true; }
        check() { # status message
            local status=0
            "$program" "${@:3}" >"$root/out" 2>"$root/err" || status=$?
            [[ $status -eq $1 ]] || { echo "full: ${*:3} ended with $status: $(cat "$root/err")"; exit 1; }
            grep -qF -- "$2" "$root/err" "$root/out" || { echo "full: ${*:3} said $(cat "$root/err")"; exit 1; }
        }
        fill
        check 1 "the disk is full" import "$first"
        [[ -z $(listing) ]] || { echo "full: left $(listing)"; exit 1; }
        rm "$XDG_DATA_HOME/fill"
        check 0 "added 1" import "$first"
        fill
        before=$(sha1sum <"$store")
        check 1 "the disk is full" import "$second"
        [[ $(listing) == draws.sqlite ]] || { echo "full: left $(listing)"; exit 1; }
        [[ $(sha1sum <"$store") == "$before" ]] || { echo "full: the store changed"; exit 1; }
        check 0 "1997-03-01" export
        rm "$XDG_DATA_HOME/fill"
        check 0 "added 1" import "$second"
        # With a little room left, each attempt fails at another step, or succeeds: a refusal
        # leaves the folder as it was, and the store reads afterwards.
        refused=0 saved=0
        for room in 8 16 24 32 40 48 56 64 96; do
            for start in none store; do
                rm -rf "${XDG_DATA_HOME:?}"/*
                mkdir -p "$XDG_DATA_HOME/lotto648"
                file=$first
                if [[ $start == store ]]; then "$program" import "$first" >/dev/null; file=$second; fi
                before=$(folderState)
                head -c $(((512 - room) * 1024)) /dev/zero >"$XDG_DATA_HOME/fill" 2>/dev/null || true
                status=0
                "$program" import "$file" >"$root/out" 2>"$root/err" || status=$?
                if [[ $status -eq 1 ]]; then
                    refused=$((refused + 1))
                    grep -q "the disk is full" "$root/err" || { echo "full, $room KiB, $start: $(cat "$root/err")"; exit 1; }
                    [[ $(folderState) == "$before" ]] || { echo "full, $room KiB, $start: the folder changed"; exit 1; }
                else
                    saved=$((saved + 1))
                    grep -q "added 1" "$root/out" || { echo "full, $room KiB, $start: ended with $status"; exit 1; }
                    [[ $(listing) == draws.sqlite ]] || { echo "full, $room KiB: side files left"; exit 1; }
                fi
                [[ $start == none && $status -eq 1 ]] || check 0 "1997-03-01" export
            done
        done
        echo "full disk: $refused imports refused, each leaving the folder as it was; $saved saved"
    ' full "$program" "$root" "$root/first.csv" "$root/second.csv" ||
        fail "the full disk case failed"
fi

[[ $failures -eq 0 ]] || exit 1
echo "the store's fault cases behave"
