# Shared by the goal scripts that time whole processes, which source it after setting `build`.
# requireBinaries PATH...: ends the script with 2 unless every PATH is an executable.
# privateFolders NAME: makes $work, a folder under the build folder (so that durable saves are
# those of its disk) removed at exit unless KEEP_WORK is set, and points the program's XDG
# folders into it, with the store's folder $work/data/lotto648 made and the session bus off.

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
