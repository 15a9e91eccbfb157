# shellcheck shell=bash
# shellcheck disable=SC2034  # the arrays set here are filled and read by the tests that source it
# Checks of what a window shows, for the end-to-end tests that source this after e2e_lib.sh: a
# test lists the client pixels and areas the next screen must show, then checkScreen takes
# screenshots until they hold (or the usual bound runs out), keeps the last one, and records a
# failure without ending the test, so that the next window is still checked.

# The colours the windows draw with, as a screenshot gives them.
declare -A rgb=(
    [lightGrey]=C0C0C0 [red]=FF0000 [blue]=0000FF [darkBlue]=00007F [yellow]=FFFF00
    [purple]=7F007F [magenta]=FF00FF [darkGreen]=007F00 [darkRed]=7F0000 [grey]=7F7F7F
    [violet]=7F00FF
)

failures=() # one line per window state whose pixels never came right
points=()   # "x y colour[|colour...] what": client pixels the next screen must show
regions=()  # "x y width height colour some|none what": areas that must (not) hold a colour
screenTests=() # checks of a test's own: each is called with the screenshot and prints one
               # line per mismatch

expectPixel() { points+=("$1 $2 $3 $4"); }

# How `region` differs from the screenshot `shot`; nothing when it holds.
regionMismatch()
{
    local shot=$1 x y width height colour wanted what found
    read -r x y width height colour wanted what <<<"$2"
    found=$(convert "$shot" -crop "${width}x${height}+$((windowX + x))+$((clientTop + y))" +repage \
        -format %c histogram:info:- | awk -v hex="#${rgb[$colour]}" '$3 == hex { print $1 + 0 }')
    found=${found:-0}
    if [[ $wanted == some ]] && ((found < 3)); then
        echo "$what: $found pixels of $colour, expected some"
    elif [[ $wanted == none ]] && ((found > 0)); then
        echo "$what: $found pixels of $colour, expected none"
    fi
}

# Checks the expected points, regions and tests of the window last given to readGeometry, keeps the
# screenshot as $LOTTO_OUTPUT_DIR/`name`.png, reports `state`, and clears the expectations.
checkScreen()
{
    local name=$1 state=$2 shot="$work/screen.png" tries format point region
    local x y colours what i wanted ok test
    format=""
    for point in "${points[@]}"; do
        read -r x y colours what <<<"$point"
        format+="%[hex:p{$((windowX + x)),$((clientTop + y))}]\n"
    done
    local -a seen mismatches
    # Bounded in time: a slow test of a test's own gets fewer tries, not a longer wait.
    local deadline=$((SECONDS + waitSeconds))
    for ((tries = 0; ; ++tries)); do
        ((tries == 0)) || sleep 0.25
        screenshot "$shot"
        mapfile -t seen < <(convert "$shot" -format "$format" info:)
        mismatches=()
        for i in "${!points[@]}"; do
            read -r x y colours what <<<"${points[i]}"
            ok=0
            for wanted in ${colours//|/ }; do
                [[ ${seen[i]:0:6} == "${rgb[$wanted]}" ]] && ok=1
            done
            ((ok)) || mismatches+=("client ($x,$y), $what: ${seen[i]:0:6}, expected $colours")
        done
        for region in "${regions[@]}"; do
            what=$(regionMismatch "$shot" "$region")
            [[ -z $what ]] || mismatches+=("$what")
        done
        for test in "${screenTests[@]}"; do
            while IFS= read -r what; do
                mismatches+=("$what")
            done < <("$test" "$shot")
        done
        ((${#mismatches[@]} == 0 || SECONDS >= deadline)) && break
    done
    convert "$shot" -crop "${windowWidth}x${windowHeight}+${windowX}+${windowY}" +repage \
        "$LOTTO_OUTPUT_DIR/$name.png"
    points=() regions=() screenTests=()
    if ((${#mismatches[@]} > 0)); then
        printf '  %s\n' "${mismatches[@]}" >&2
        failures+=("$state: wrong in ${#mismatches[@]} places, see $LOTTO_OUTPUT_DIR/$name.png")
        echo "$state: wrong" >&2
        return 0
    fi
    echo "$state: as expected"
}

# Starts the program, clicks the main window button whose top-left corner is at client
# (`buttonX`, `buttonY`) in its centre and waits for the window titled `title`; the geometry
# read is then the analysis window's, and mainX and mainY hold the main window's position.
openFromMainWindow()
{
    local buttonX=$1 buttonY=$2 title=$3 mainWindow window
    startProgram
    mainWindow=$(waitForWindow "$programPid")
    readGeometry "$mainWindow"
    mainX=$windowX mainY=$windowY
    clickClient $((buttonX + 229 / 2)) $((buttonY + 35 / 2))
    window=$(waitForWindow "$programPid" "$title")
    readGeometry "$window"
}
