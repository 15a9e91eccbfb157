# Shared by the goal scripts that time whole processes, which source it after setting `build`.
# requireBinaries PATH...: ends the script with 2 unless every PATH is an executable.
# privateFolders NAME: makes $work, a folder under the build folder (so that durable saves are
# those of its disk) removed at exit unless KEEP_WORK is set, and points the program's XDG
# folders into it, with the store's folder $work/data/lotto648 made and the session bus off.
# median NAME [FILE]: the median of the runs named NAME in FILE, as bench/startup/rounds writes
# it (default $work/times.tsv).
# ratioOf TIME BASE: TIME / BASE, with two decimals.
# judge VALUE GOAL: sets verdict to "met", or to "missed" and missed to 1 when VALUE is above GOAL.

requireBinaries()
{
    local binary
    for binary in "$@"; do
        [[ -x $binary ]] || {
            echo "missing $binary: build the folder first" >&2
            exit 2
        }
    done
}

privateFolders()
{
    work=$(mktemp -d "$build/$1-XXXXXX")
    trap '[[ -n ${KEEP_WORK:-} ]] || rm -rf "$work"' EXIT
    mkdir -m 0700 "$work/runtime" "$work/data" "$work/config" "$work/cache" "$work/data/lotto648"
    export XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data"
    export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
    export DBUS_SESSION_BUS_ADDRESS=disabled: NO_AT_BRIDGE=1
}

median()
{
    awk -F '\t' -v name="$1" '$1 == name { print $2 }' "${2:-$work/times.tsv}"
}

ratioOf()
{
    awk -v t="$1" -v b="$2" 'BEGIN { printf "%.2f", t / b }'
}

missed=0
judge()
{
    verdict=met
    if awk -v v="$1" -v g="$2" 'BEGIN { exit !(v > g) }'; then
        verdict=missed
        missed=1
    fi
}
