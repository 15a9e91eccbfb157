#!/usr/bin/env bash
# The program under a window manager, as on a desktop:
# - clicks land at the right client pixels inside the frames: one pixel left of or above
#   "Exit Program" does nothing, its corner pixel ends the program;
# - a close request on the main window (wmctrl -c, which sends WM_DELETE_WINDOW, and Alt+F4)
#   ends the program with exit code 0 within a second, with a first-level or a second-level
#   window open;
# - analysis windows and help dialogs are transient for the window they belong to; a close
#   request on an analysis window is its Exit (ignored while a window covers it), its Exit
#   button still leads out;
# - minimising the main window or an analysis window minimises both, restoring brings both
#   back with the analysis window on top and its picture intact;
# - a second start ends with 0 and brings the running copy's innermost window to the front,
#   from under another program's window and from a minimised program.
# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

requireWindowManager

# Main window buttons (client corners) and the analysis windows they open.
readonly overdueButton="70 365" overdueTitle="'OVERDUE' Chart"
readonly archivesButton="359 330" archivesTitle="Archives - Trend Graph Select Date"
readonly trendTitle="Trend Graph"
readonly openSecondLevelButton="318 310" # 310 x 60 in the date selections

# The window ids of xdotool are decimal, those in properties hexadecimal: both compare as numbers.
sameWindow() { (($1 == $2)); }

mapState() { xwininfo -id "$1" | awk '/Map State:/ { print $3 }'; }

activeWindow()
{
    xprop -root _NET_ACTIVE_WINDOW | awk '{ print $NF }'
}

transientFor()
{
    xprop -id "$1" WM_TRANSIENT_FOR | awk '/window id/ { print $NF }'
}

# The managed windows from bottom to top, one id a line.
stacking()
{
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr -d ' ' | tr ',' '\n'
}

# True when window `upper` is stacked above window `lower`.
isAbove()
{
    local upper=$1 lower=$2 id upperAt=-1 lowerAt=-1 at=0
    for id in $(stacking); do
        sameWindow "$id" "$upper" && upperAt=$at
        sameWindow "$id" "$lower" && lowerAt=$at
        at=$((at + 1))
    done
    ((upperAt > lowerAt && lowerAt >= 0))
}

# Polls `condition` (a command) until it holds, or fails with `what` after the usual bound.
waitUntil()
{
    local what=$1 tries
    shift
    for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
        "$@" && return
        sleep 0.1
    done
    fail "$what (not within ${waitSeconds}s)"
}

bothMapped() { [[ $(mapState "$1") == IsViewable && $(mapState "$2") == IsViewable ]]; }
bothUnmapped() { [[ $(mapState "$1") == IsUnMapped && $(mapState "$2") == IsUnMapped ]]; }
isActive() { sameWindow "$(activeWindow)" "$1"; }
isGone() { [[ -z $(visibleWindow "$programPid" "$1") ]]; }
frontmost() { isActive "$1" && [[ $(stacking | tail -n 1) -eq $1 ]]; }

# Clicks the centre of the button of `size` ("width height") whose client corner is `corner`
# in `window`, and waits for the window titled `title`; prints its id.
openWindow()
{
    local window=$1 corner=$2 size=$3 title=$4 x y width height
    read -r x y <<<"$corner"
    read -r width height <<<"$size"
    readGeometry "$window"
    clickClient $((x + width / 2)) $((y + height / 2))
    waitForWindow "$programPid" "$title"
}

startWithWindow()
{
    startProgram
    mainWindow=$(waitForWindow "$programPid")
}

checkClicksLandOnClientPixels()
{
    startWithWindow
    readGeometry "$mainWindow"
    ((frameX != windowX && frameY != windowY)) ||
        fail "the main window has no frame: client ($windowX,$windowY), frame ($frameX,$frameY)"
    # "Exit Program" covers client (259,260) to (378,329); the pixels just left of, above, right
    # of and below it belong to no button.
    local outside
    for outside in "258 270" "300 259" "379 270" "300 330"; do
        # shellcheck disable=SC2086  # "x y"
        clickClient $outside
    done
    sleep 0.5
    isRunning "$programPid" || fail "a click just outside \"Exit Program\" ended the program"
    [[ $(xdotool search --all --onlyvisible --pid "$programPid" --name . | wc -l) -eq 1 ]] ||
        fail "a click just outside \"Exit Program\" opened a window"
    clickClient 259 260
    waitForExit "$programPid"
    [[ $exitStatus -eq 0 ]] || fail "exit code $exitStatus after the corner of \"Exit Program\""
    echo "clicks inside the frame land on the right client pixels"
}

# Closes the main window by `how` (wmctrl or alt+F4) with the windows `opened` opens
# (first-level or second-level) and expects the program to end with 0.
checkClosingTheMainWindow()
{
    local how=$1 opened=$2 window
    startWithWindow
    window=$(openWindow "$mainWindow" "$archivesButton" "229 35" "$archivesTitle")
    [[ $opened == first-level ]] ||
        window=$(openWindow "$window" "$openSecondLevelButton" "310 60" "$trendTitle")
    # The window opened last has the keyboard first, as the user going back to the main window
    # below finds it; once back there, the keyboard stays, however late the program gets round
    # to the window it opened, so that Alt+F4 closes the main window and not the new one.
    waitUntil "the window opened last did not become active" isActive "$window"
    case $how in
    wmctrl)
        wmctrl -i -c "$mainWindow"
        ;;
    alt+F4)
        xdotool windowactivate --sync "$mainWindow"
        waitUntil "the main window did not become active" isActive "$mainWindow"
        xdotool key --clearmodifiers alt+F4
        ;;
    esac
    waitForExit "$programPid"
    [[ $exitStatus -eq 0 ]] || fail "exit code $exitStatus after $how on the main window"
    echo "$how on the main window with a $opened window open ended the program with 0"
}

checkTransientsAndIgnoredCloseRequests()
{
    local selection trend dialog helpX
    startWithWindow
    selection=$(openWindow "$mainWindow" "$archivesButton" "229 35" "$archivesTitle")
    sameWindow "$(transientFor "$selection")" "$mainWindow" ||
        fail "\"$archivesTitle\" is not transient for the main window"
    trend=$(openWindow "$selection" "$openSecondLevelButton" "310 60" "$trendTitle")
    sameWindow "$(transientFor "$trend")" "$selection" ||
        fail "\"$trendTitle\" is not transient for its date selection"

    # The date selection's Exit does nothing under its Trend Graph: nor does its close request.
    wmctrl -i -c "$selection"
    sleep 0.5
    isRunning "$programPid" || fail "a close request on an analysis window ended the program"
    bothMapped "$trend" "$selection" || fail "a close request closed a covered analysis window"

    # Help, at the right end of the bar, opens the window's help dialog, transient for it.
    readGeometry "$trend"
    helpX=$((windowX + windowWidth - 20))
    clickScreen "$helpX" $((windowY + (windowHeight - clientHeight) / 2))
    sleep 0.3
    xdotool key Down Return
    dialog=$(waitForWindow "$programPid" "Trend Graph Help")
    sameWindow "$(transientFor "$dialog")" "$trend" ||
        fail "the help dialog is not transient for \"$trendTitle\""
    wmctrl -i -c "$dialog"
    waitUntil "the help dialog's close box did not close it" isGone "Trend Graph Help"

    # The Trend Graph's close request is its Exit; then "Exit" of the date selection at
    # (318,370), 310 x 60.
    wmctrl -i -c "$trend"
    waitUntil "a close request did not close \"$trendTitle\"" isGone "$trendTitle"
    readGeometry "$selection"
    clickClient $((318 + 155)) $((370 + 30))
    waitUntil "Exit did not close \"$archivesTitle\"" isGone "$archivesTitle"
    wmctrl -i -c "$mainWindow"
    waitForExit "$programPid"
    [[ $exitStatus -eq 0 ]] || fail "exit code $exitStatus"
    echo "analysis windows and help dialogs are transient; close requests on them are their Exit"
}

# The 'OVERDUE' Chart's red outer frame at client (1,200) is on the screen.
showsItsPicture()
{
    local shot="$work/screen.png"
    readGeometry "$1"
    screenshot "$shot"
    [[ $(pixelOf "$shot" $((windowX + 1)) $((clientTop + 200))) == FF0000 ]]
}

checkMinimiseAndRestore()
{
    local chart
    startWithWindow
    chart=$(openWindow "$mainWindow" "$overdueButton" "229 35" "$overdueTitle")
    waitUntil "the chart did not show its picture" showsItsPicture "$chart"
    local minimised restored
    for minimised in "$mainWindow" "$chart"; do
        for restored in "$mainWindow" "$chart"; do
            xdotool windowminimize "$minimised"
            waitUntil "minimising $minimised left a window on the screen" \
                bothUnmapped "$mainWindow" "$chart"
            wmctrl -i -a "$restored"
            waitUntil "restoring $restored did not bring both windows back" \
                bothMapped "$mainWindow" "$chart"
            isAbove "$chart" "$mainWindow" || fail "the chart came back below the main window"
            waitUntil "the chart came back without its picture" showsItsPicture "$chart"
        done
    done
    wmctrl -i -c "$mainWindow"
    waitForExit "$programPid"
    [[ $exitStatus -eq 0 ]] || fail "exit code $exitStatus"
    echo "minimising either window minimises both; restoring either brings both back"
}

# Starts a second copy, which must end with 0 at once.
startSecondCopy()
{
    local first=$programPid
    startProgram
    waitForExit "$programPid"
    [[ $exitStatus -eq 0 ]] || fail "the second copy ended with exit code $exitStatus"
    programPid=$first
}

coverWindow() { xdotool search --all --onlyvisible --name '^xmessage$' 2>/dev/null | head -n 1; }
coverShows() { [[ -n $(coverWindow) ]]; }

checkSecondStartBringsTheInnermostWindowBack()
{
    local selection trend cover
    startWithWindow
    selection=$(openWindow "$mainWindow" "$archivesButton" "229 35" "$archivesTitle")
    trend=$(openWindow "$selection" "$openSecondLevelButton" "310 60" "$trendTitle")

    # Another program's window over the whole screen, holding the focus.
    xmessage -geometry 1000x740+0+0 "another program" &
    started+=($!)
    waitUntil "the covering window did not show" coverShows
    cover=$(coverWindow)
    waitUntil "the covering window did not take the focus" frontmost "$cover"
    startSecondCopy
    waitUntil "a second start did not bring \"$trendTitle\" to the front" frontmost "$trend"

    xdotool windowminimize "$mainWindow"
    waitUntil "minimising left the windows on the screen" bothUnmapped "$mainWindow" "$trend"
    startSecondCopy
    waitUntil "a second start did not restore the program" bothMapped "$mainWindow" "$trend"
    waitUntil "a second start did not bring \"$trendTitle\" back to the front" frontmost "$trend"
    if ! isAbove "$selection" "$mainWindow" || ! isAbove "$trend" "$selection"; then
        fail "the windows came back in the wrong order"
    fi

    wmctrl -i -c "$mainWindow"
    waitForExit "$programPid"
    [[ $exitStatus -eq 0 ]] || fail "exit code $exitStatus"
    echo "a second start brought the innermost window to the front"
}

startX
checkClicksLandOnClientPixels
for how in wmctrl alt+F4; do
    for opened in first-level second-level; do
        checkClosingTheMainWindow "$how" "$opened"
    done
done
checkTransientsAndIgnoredCloseRequests
checkMinimiseAndRestore
checkSecondStartBringsTheInnermostWindowBack
