# shellcheck shell=bash
# shellcheck disable=SC2034  # the globals set here are read by the tests that source this
# Shared by the end-to-end tests, which source it. Each test gets a private X server (its own
# display, chosen by the server, and its own authorisation cookie) and private per-user folders,
# so tests can run side by side and never meet a copy of the program the user has open.
# Every wait is bounded; whatever a test started is ended when it exits, pass or fail.
#
# Environment (set by CTest): LOTTO_PROGRAM, the program to run; LOTTO_SOURCE_DIR, the source
# tree; LOTTO_OUTPUT_DIR, where screenshots go; LOTTO_WINDOW_MANAGER, empty for the bare server
# or "openbox" to run a window manager on it, which frames the windows as a desktop does.

set -euo pipefail

: "${LOTTO_PROGRAM:?the program to test}"
: "${LOTTO_SOURCE_DIR:?the source tree}"
: "${LOTTO_OUTPUT_DIR:?where screenshots go}"

readonly programTitle="Marvane 'Lotto 6/48' Analyzer"
readonly clientHeight=441
# Every wait is bounded only to catch a hang, so the bound is generous: a loaded or slow
# machine, or a build under the sanitizers, passes. Speed is measured in bench/.
readonly waitSeconds=30

readonly windowManager=${LOTTO_WINDOW_MANAGER:-}
case $windowManager in
'' | openbox) ;;
*)
    echo "unknown window manager \"$windowManager\" (LOTTO_WINDOW_MANAGER: empty or openbox)" >&2
    exit 1
    ;;
esac

for tool in Xvfb xauth xdpyinfo xdotool xev xprop xwininfo import convert compare identify \
    ${windowManager:+"$windowManager" wmctrl}; do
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
    # -noreset: the server would otherwise reset whenever its last client leaves, and a client
    # that connects during a reset is turned away.
    Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -noreset -screen 0 1024x768x24 \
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
    # Go on only once a client can connect.
    for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
        xdpyinfo >/dev/null 2>&1 && break
        isRunning "$xvfb" || fail "Xvfb ended: $(cat "$work/xvfb.log")"
        sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1 || fail "no client could connect to $DISPLAY within ${waitSeconds}s"
    [[ -z $windowManager ]] || startWindowManager
}

# Starts the window manager on the server and waits until it has taken charge of the screen
# (it names its check window on the root window). It reads its system-wide configuration only:
# the per-user folders are the test's own, empty ones.
startWindowManager()
{
    openbox --sm-disable >"$work/wm.log" 2>&1 &
    started+=($!)
    local manager=$! tries
    for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return
        isRunning "$manager" || fail "$windowManager did not start: $(cat "$work/wm.log")"
        sleep 0.1
    done
    fail "$windowManager did not take the screen within ${waitSeconds}s"
}

# Ends a test that needs a window manager with "skipped" (77) on the bare server.
requireWindowManager()
{
    if [[ -z $windowManager ]]; then
        echo "skipped: needs a window manager (the _openbox variant runs it)"
        exit 77
    fi
}

# Starts the program in the background; its pid is left in `programPid`.
startProgram()
{
    programRuns=$((programRuns + 1))
    "$LOTTO_PROGRAM" >"$work/program-$programRuns.log" 2>&1 &
    programPid=$!
    started+=("$programPid")
}

# The id of the window of process `pid` titled exactly `title` that is on the screen, or nothing.
visibleWindow()
{
    local pid=$1 title=$2
    # --all: xdotool otherwise takes a window that meets any one of the conditions.
    xdotool search --all --onlyvisible --pid "$pid" --name "^${title}\$" 2>/dev/null |
        head -n 1 || true
}

# Waits until process `pid` shows the window titled `title` (by default the main window);
# prints the window's id.
waitForWindow()
{
    local pid=$1 title=${2:-$programTitle} tries window
    for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
        isRunning "$pid" || fail "the program ($pid) ended before showing \"$title\""
        window=$(visibleWindow "$pid" "$title")
        if [[ -n $window ]]; then
            echo "$window"
            return
        fi
        sleep 0.1
    done
    fail "the program ($pid) showed no window \"$title\" within ${waitSeconds}s"
}

# Waits until the program last started shows the window titled `title`; reads its geometry.
waitForTitle()
{
    local window
    window=$(waitForWindow "$programPid" "$1")
    readGeometry "$window"
}

# Waits until the program last started shows no window titled `title` any more.
waitForClosed()
{
    local title=$1 tries
    for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
        [[ -z $(visibleWindow "$programPid" "$title") ]] && return 0
        sleep 0.1
    done
    screenshot "$LOTTO_OUTPUT_DIR/still-open.png"
    fail "\"$title\" still open after ${waitSeconds}s; screen in $LOTTO_OUTPUT_DIR/still-open.png"
}

# Waits until process `pid`, a child of this shell, ends, for at most `seconds` (by default the
# usual bound); leaves its exit status in `exitStatus`. (Not for a command substitution: only
# the parent shell can wait for a child.)
waitForExit()
{
    local pid=$1 seconds=${2:-$waitSeconds} tries
    for ((tries = 0; tries < seconds * 20; ++tries)); do
        if ! isRunning "$pid"; then
            exitStatus=0
            wait "$pid" || exitStatus=$?
            return
        fi
        sleep 0.05
    done
    fail "the program ($pid) did not end within ${seconds}s"
}

# Ends the program as a logout would, with SIGTERM, and waits until it is gone.
endProgram()
{
    kill -TERM "$programPid"
    waitForExit "$programPid"
}

# Sets windowX, windowY, windowWidth, windowHeight and clientTop (the screen y of client
# row 0) for `window`, read from the window itself: its own area is the menu bar with the
# client area below it, wherever a window manager's frame has put it. frameX and frameY are
# the screen position of the frame round it (the window's own position when it has none).
readGeometry()
{
    local info left=0 top=0 extents
    info=$(xwininfo -id "$1") || fail "no window $1 to measure"
    windowX=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
    windowY=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
    windowWidth=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
    windowHeight=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
    clientTop=$((windowY + windowHeight - clientHeight))
    # _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null) || true
    if [[ $extents =~ =\ ([0-9]+),\ [0-9]+,\ ([0-9]+),\ [0-9]+ ]]; then
        left=${BASH_REMATCH[1]} top=${BASH_REMATCH[2]}
    fi
    frameX=$((windowX - left)) frameY=$((windowY - top))
}

# Clicks the left button at client coordinates (x, y) of the window last given to readGeometry.
clickClient()
{
    clickScreen $((windowX + $1)) $((clientTop + $2))
}

# Clicks the left button at screen coordinates (x, y). The pointer is moved there first and
# the click waits until it has arrived; when it is there already, xdotool would wait for a move
# that never comes (up to 15 s under a window manager), so then it only clicks.
clickScreen()
{
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    if [[ $X -eq $1 && $Y -eq $2 ]]; then
        xdotool click 1
    else
        xdotool mousemove --sync "$1" "$2" click 1
    fi
}

# Clicks the middle of the button whose client rectangle is x y width height.
clickButton() { clickClient $(($1 + $3 / 2)) $(($2 + $4 / 2)); }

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

# The RecentTable rows 1..208 (oldest first) of the history in the CSV file `draws` whose draw
# holds `number`, one a line: the chart rows and the map columns that show the number.
rowsHolding()
{
    tail -n 208 "${draws:?the history file}" | awk -F, -v number="$1" '
        { for (i = 2; i <= 7; ++i) if ($i == number) { print NR; next } }'
}

# The steps of entering a draw by clicks, shared by the tests of the entry window.
selectTitle="Enter New or Change Old Data - Select Date"
entryTitle="Enter New Data"

# Clicks number `n` in the entry window's grid of 48.
clickNumber() { clickClient $((41 * (($1 - 1) / 7) + 60)) $((39 * (($1 - 1) % 7) + 158)); }

# Starts the program and reads the geometry of its main window.
openMain()
{
    startProgram
    readGeometry "$(waitForWindow "$programPid")"
}

# From the main window to the entry window of the latest stored draw (or, with "new", of the
# next week).
openEntry()
{
    clickButton 339 365 229 35 # "Enter New or Change Old Data"
    waitForTitle "$selectTitle"
    [[ ${1:-} == new ]] && clickButton 160 310 150 40 # "1 Draw Ahead"
    clickButton 318 310 310 60                        # "Enter/Change Data"
    waitForTitle "$entryTitle"
}

# Clicks "Save New Data and Exit" and waits until the entry window has closed.
saveEntry()
{
    clickButton 353 140 279 80 # "Save New Data and Exit"
    waitForClosed "$entryTitle"
}

# The entry window shows exactly the numbers given framed in red (a frame's left edge lies at
# x = 41c + 47..50 in the middle of the cell's height); the last screenshot is kept as
# $LOTTO_OUTPUT_DIR/<test>-`name`.png.
expectChosen()
{
    local shot tries n wanted colour wrong
    shot="$LOTTO_OUTPUT_DIR/$(basename "$0" _test.sh)-$1.png"
    shift
    for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
        screenshot "$shot"
        wrong=""
        for ((n = 1; n <= 48; ++n)); do
            wanted=c0c0c0
            [[ " $* " == *" $n "* ]] && wanted=ff0000
            colour=$(pixelOf "$shot" $((windowX + 41 * ((n - 1) / 7) + 48)) \
                $((clientTop + 39 * ((n - 1) % 7) + 159)) | tr 'A-F' 'a-f')
            [[ $colour == "$wanted" ]] || wrong+=" $n:$colour"
        done
        [[ -z $wrong ]] && return
        sleep 0.2
    done
    fail "the entry window does not show $* chosen; wrong cells:$wrong (see $shot)"
}

# From the date selection to the end of the program, which must end with 0.
exitFromSelection()
{
    waitForTitle "$selectTitle"
    clickButton 318 370 310 60 # "Exit"
    readGeometry "$(waitForWindow "$programPid")"
    clickButton 259 260 120 70 # "Exit Program"
    waitForExit "$programPid"
    [[ $exitStatus -eq 0 ]] || fail "exit code $exitStatus"
}

# Kills the program with SIGKILL and waits until it has ended by it.
killProgram()
{
    kill -KILL "$programPid"
    waitForExit "$programPid"
    [[ $exitStatus -eq $((128 + 9)) ]] || fail "the program ended with $exitStatus, not by SIGKILL"
}
