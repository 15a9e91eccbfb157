# shellcheck shell=bash
# shellcheck disable=SC2034  # the globals set here are read by the tests that source this
# Shared by the end-to-end tests, which source it. Each test gets a private X server (its own
# display, chosen by the server, and its own authorisation cookie) and private per-user folders,
# so tests can run side by side and never meet a copy of the program the user has open.
# Every wait is bounded; whatever a test started is ended when it exits, pass or fail.
#
# Environment (set by CTest): LOTTO_PROGRAM, the program to run; LOTTO_SOURCE_DIR, the source
# tree; LOTTO_OUTPUT_DIR, where screenshots go.

set -euo pipefail

: "${LOTTO_PROGRAM:?the program to test}"
: "${LOTTO_SOURCE_DIR:?the source tree}"
: "${LOTTO_OUTPUT_DIR:?where screenshots go}"

readonly programTitle="Marvane 'Lotto 6/48' Analyzer"
readonly clientHeight=441
readonly waitSeconds=10

for tool in Xvfb xauth xdotool xev xprop import convert compare identify; do
    command -v "$tool" >/dev/null || {
        echo "missing tool: $tool (tools/setup.sh installs it)" >&2
        exit 1
    }
done

work=$(mktemp -d)
chmod 0700 "$work"
mkdir -m 0700 "$work/runtime" "$work/data" "$work/config" "$work/cache"
export XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data"
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
# The real platform, not the offscreen one the window tests use, and no session bus: the
# program must not reach (or autolaunch) anything outside the test.
export QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: NO_AT_BRIDGE=1
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR

started=()     # pids of everything to end at exit
programRuns=0  # numbers the program's log files

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

cleanup()
{
    local status=$?
    local pid
    for pid in "${started[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [[ $status -ne 0 ]]; then
        local log
        for log in "$work"/program-*.log; do
            [[ -s $log ]] && { echo "--- $log" >&2; cat "$log" >&2; }
        done
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

# True while `pid`, a child of this shell, has not ended (a child that ended but was not yet
# waited for still answers kill -0, so its state is read instead).
isRunning()
{
    local state
    state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 1
    [[ -n $state && $state != Z && $state != X ]]
}

# Starts a private X server of 1024 x 768 x 24 and points DISPLAY and XAUTHORITY at it.
startX()
{
    local cookie
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    export XAUTHORITY="$work/Xauthority"
    # The server accepts every cookie in its file whatever display it is listed for; the
    # client's entry for the real display is added once the server has chosen it.
    xauth -q -f "$XAUTHORITY" add :0 MIT-MAGIC-COOKIE-1 "$cookie" 2>/dev/null
    Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -screen 0 1024x768x24 \
        3>"$work/display" 2>"$work/xvfb.log" &
    started+=($!)
    local xvfb=$! tries
    for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
        [[ -s $work/display ]] && break
        isRunning "$xvfb" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        sleep 0.1
    done
    [[ -s $work/display ]] || fail "Xvfb chose no display within ${waitSeconds}s"
    DISPLAY=":$(tr -d '\n' <"$work/display")"
    export DISPLAY
    xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"
}

# Starts the program in the background; its pid is left in `programPid`.
startProgram()
{
    programRuns=$((programRuns + 1))
    "$LOTTO_PROGRAM" >"$work/program-$programRuns.log" 2>&1 &
    programPid=$!
    started+=("$programPid")
}

# Waits until process `pid` shows the main window; prints the window's id.
waitForWindow()
{
    local pid=$1 tries window
    for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
        isRunning "$pid" || fail "the program ($pid) ended before showing its window"
        window=$(xdotool search --onlyvisible --pid "$pid" --name "^${programTitle}\$" \
            2>/dev/null | head -n 1) || true
        if [[ -n $window ]]; then
            echo "$window"
            return
        fi
        sleep 0.1
    done
    fail "the program ($pid) showed no window within ${waitSeconds}s"
}

# Waits until process `pid`, a child of this shell, ends; leaves its exit status in
# `exitStatus`. (Not for a command substitution: only the parent shell can wait for a child.)
waitForExit()
{
    local pid=$1 tries
    for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
        if ! isRunning "$pid"; then
            exitStatus=0
            wait "$pid" || exitStatus=$?
            return
        fi
        sleep 0.1
    done
    fail "the program ($pid) did not end within ${waitSeconds}s"
}

# Sets windowX, windowY, windowWidth, windowHeight and clientTop (the screen y of client
# row 0) for `window`. There is no window manager, so there is no frame: the window's own area
# is the menu bar with the client area below it.
readGeometry()
{
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    windowX=$X windowY=$Y windowWidth=$WIDTH windowHeight=$HEIGHT
    clientTop=$((windowY + windowHeight - clientHeight))
}

# Clicks the left button at client coordinates (x, y) of the window last given to readGeometry.
clickClient()
{
    xdotool mousemove --sync $((windowX + $1)) $((clientTop + $2)) click 1
}

# Writes a screenshot of the whole screen to `file` (PNG).
screenshot()
{
    import -window root "png:$1"
}

# The colour of pixel (x, y) of an image file, as RRGGBB.
pixelOf()
{
    convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}
