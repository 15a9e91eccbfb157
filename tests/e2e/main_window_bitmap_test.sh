#!/usr/bin/env bash
# The main window shows the emblem "BITMAP_1" at (245,30) of its client area, pixel for pixel as
# it is in resources/bitmap_1.xpm, with the light grey background round it. The screenshot of
# the window is kept for the README (main-window.png in the build folder).
# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

bitmap="$LOTTO_SOURCE_DIR/resources/bitmap_1.xpm"
readonly bitmapX=245 bitmapY=30 bitmapWidth=149 bitmapHeight=170

# A bitmap of one colour would match an empty window as well.
colours=$(identify -format '%k' "$bitmap")
((colours >= 3)) || fail "$bitmap has only $colours colours"

startX
startProgram
window=$(waitForWindow "$programPid")
readGeometry "$window"
[[ $frameX -eq 0 && $frameY -eq 0 ]] || fail "window (frame included) at ($frameX,$frameY), not (0,0)"
[[ $windowWidth -eq 640 ]] || fail "window $windowWidth pixels wide, not 640"
((clientTop > 0)) || fail "no menu bar above the client area (window height $windowHeight)"

# The first paint may still be on its way to the screen: poll until the emblem is there.
shot="$work/screen.png"
cropped="$work/bitmap.png"
top=$((clientTop + bitmapY))
for ((tries = 0; tries < waitSeconds * 4; ++tries)); do
    screenshot "$shot"
    convert "$shot" -crop "${bitmapWidth}x${bitmapHeight}+$((windowX + bitmapX))+$top" +repage \
        "$cropped"
    differing=$(compare -metric AE "$cropped" "$bitmap" null: 2>&1) || true
    [[ $differing == 0 ]] && break
    sleep 0.25
done
if [[ $differing != 0 ]]; then
    cp "$cropped" "$LOTTO_OUTPUT_DIR/bitmap-seen.png"
    fail "$differing pixels of the emblem differ from $bitmap" \
        "(what the screen showed: $LOTTO_OUTPUT_DIR/bitmap-seen.png)"
fi

# Light grey right round it: the emblem is neither shifted nor larger than it should be.
for point in "$((bitmapX - 1)) $bitmapY" "$((bitmapX + bitmapWidth)) $bitmapY" \
    "$bitmapX $((bitmapY - 1))" "$bitmapX $((bitmapY + bitmapHeight))"; do
    read -r x y <<<"$point"
    colour=$(pixelOf "$shot" $((windowX + x)) $((clientTop + y)))
    [[ $colour == C0C0C0 ]] || fail "client ($x,$y) is $colour, not light grey"
done

convert "$shot" -crop "${windowWidth}x${windowHeight}+${windowX}+${windowY}" +repage \
    "$LOTTO_OUTPUT_DIR/main-window.png"
echo "emblem at client ($bitmapX,$bitmapY) matches; screenshot in $LOTTO_OUTPUT_DIR/main-window.png"
