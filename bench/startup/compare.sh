#!/usr/bin/env bash
# Start-up time to the first painted window and peak memory of the program, side by side with
# bare Qt windows measured the same way in the same run, and the ratios. The yardstick of the
# goal is the bare window with widgets: the main window's menu bar, eleven captioned push
# buttons and a picture in plain Qt, in the program's font (bare_window --widgets).
#
# Usage: bench/startup/compare.sh [build folder, default build/] [runs, default 30]
#
# The program is measured twice: with no store of saved draws, and over a store that fills the
# archive to the calendar's last week (4681 draws).
#
# Both programs run on a private Xvfb server rather than the offscreen platform: the xcb
# platform is what a user's start-up goes through (connecting to the server, mapping the window,
# waiting for its exposure before the first paint), and the bare window pays exactly the same,
# so the ratio shows what the program itself adds.
# Time: hyperfine, warm-up runs first, then `runs` runs of each in all, exported as JSON into
# <build>/bench/startup/startup.json. Memory: peak resident set size from /usr/bin/time over
# `memoryRuns` runs of each. The figures printed are medians.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-30}
memoryRuns=15
bare="$build/bench/startup/bare_window"
program="$build/bench/startup/lotto648_first_paint"
out="$build/bench/startup"

for tool in hyperfine jq Xvfb xauth /usr/bin/time; do
    command -v "$tool" >/dev/null || {
        echo "missing $tool (tools/setup.sh installs it)" >&2
        exit 1
    }
done
for executable in "$bare" "$program"; do
    [[ -x $executable ]] || {
        echo "missing $executable: build the folder first" >&2
        exit 1
    }
done

work=$(mktemp -d)
chmod 0700 "$work"
xvfb=
cleanup()
{
    [[ -n $xvfb ]] && { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT

# Private per-user folders: the program's lock and its store of saved draws stay in here.
mkdir -m 0700 "$work/runtime" "$work/data" "$work/config" "$work/cache"
export XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data"
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: NO_AT_BRIDGE=1
mkdir -p "$work/full/lotto648"
"$build/bench/startup/make_full_store" "$work/full/lotto648/draws.sqlite"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR

cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
export XAUTHORITY="$work/Xauthority"
xauth -q -f "$XAUTHORITY" add :0 MIT-MAGIC-COOKIE-1 "$cookie" 2>/dev/null
Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -screen 0 1024x768x24 \
    3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for ((tries = 0; tries < 100; ++tries)); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || {
    echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
}
DISPLAY=":$(tr -d '\n' <"$work/display")"
export DISPLAY
xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"

# Each program must end by itself with 0, or the figures mean nothing.
for executable in "$bare" "$bare --widgets" "$program"; do
    # shellcheck disable=SC2086  # the one option is meant to split off
    timeout 20 $executable >/dev/null 2>&1 || {
        echo "$executable did not end cleanly after its first paint" >&2
        exit 1
    }
done

# The commands measured: the yardsticks (empty, with one text, with the main window's widgets)
# and the program.
names=(bare_window bare_with_text bare_with_widgets lotto648 lotto648_full_store)
commands=("$(printf %q "$bare")" "$(printf %q "$bare") --text" "$(printf %q "$bare") --widgets"
    "$(printf %q "$program")" "$(printf %q "$program") --data-home $(printf %q "$work/full")")

# Other work on the machine drifts over a run, so the programs take turns: hyperfine measures
# all of them in each of `rounds` rounds, the order rotated every round, and the medians are
# taken over all rounds.
rounds=4
perRound=$(((runs + rounds - 1) / rounds))
for ((round = 0; round < rounds; ++round)); do
    order=()
    for ((i = 0; i < ${#names[@]}; ++i)); do
        k=$(((i + round) % ${#names[@]}))
        order+=(--command-name "${names[k]}" "${commands[k]}")
    done
    hyperfine --shell=none --warmup 3 --runs "$perRound" --style basic \
        --export-json "$work/round-$round.json" "${order[@]}"
done
jq -s '{results: [.[].results[]]}' "$work"/round-*.json >"$out/startup.json"

# Median in milliseconds of every run of the named command in startup.json.
medianTime()
{
    jq -r --arg name "$1" '[.results[] | select(.command == $name) | .times[]] | sort
        | if length % 2 == 1 then .[length / 2 | floor] else (.[length / 2 - 1] + .[length / 2]) / 2 end
        | . * 10000 | round / 10' "$out/startup.json"
}

# Peak resident set size in KiB, `memoryRuns` runs of each command taking turns; the medians go
# to memory[name].
declare -A memory
for ((run = 0; run < memoryRuns; ++run)); do
    for ((k = 0; k < ${#names[@]}; ++k)); do
        eval "set -- ${commands[k]}"
        /usr/bin/time -f %M -o "$work/rss-${names[k]}-$run" "$@"
    done
done
for name in "${names[@]}"; do
    memory[$name]=$(cat "$work/rss-$name"-* | sort -n |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }')
done
declare -A time
for name in "${names[@]}"; do
    time[$name]=$(medianTime "$name")
done

ratio()
{
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}
verdict()
{
    awk -v r="$1" -v goal="$2" 'BEGIN { print (r <= goal) ? "met" : "missed" }'
}
timeRatio=$(ratio "${time[lotto648]}" "${time[bare_with_widgets]}")
memoryRatio=$(ratio "${memory[lotto648]}" "${memory[bare_with_widgets]}")

echo
echo "start-up to the first painted window, median of $((perRound * rounds)) runs each:"
printf '  %-34s %8.1f ms\n' "bare window" "${time[bare_window]}" \
    "bare window with one text" "${time[bare_with_text]}" \
    "bare window with widgets" "${time[bare_with_widgets]}" "lotto648" "${time[lotto648]}" \
    "lotto648 with 4681 saved draws" "${time[lotto648_full_store]}"
echo "peak resident memory, median of $memoryRuns runs each:"
printf '  %-34s %8s KiB\n' "bare window" "${memory[bare_window]}" \
    "bare window with one text" "${memory[bare_with_text]}" \
    "bare window with widgets" "${memory[bare_with_widgets]}" "lotto648" "${memory[lotto648]}" \
    "lotto648 with 4681 saved draws" "${memory[lotto648_full_store]}"
echo "lotto648 / bare window with widgets: time $timeRatio (goal 1.05: $(verdict "$timeRatio" 1.05))," \
    "memory $memoryRatio (goal 1.03: $(verdict "$memoryRatio" 1.03))"
echo "lotto648 / bare window: time $(ratio "${time[lotto648]}" "${time[bare_window]}")," \
    "memory $(ratio "${memory[lotto648]}" "${memory[bare_window]}")"
echo "lotto648 / bare window with one text: time" \
    "$(ratio "${time[lotto648]}" "${time[bare_with_text]}"), memory" \
    "$(ratio "${memory[lotto648]}" "${memory[bare_with_text]}")"
echo "lotto648 with 4681 saved draws / bare window with one text: time" \
    "$(ratio "${time[lotto648_full_store]}" "${time[bare_with_text]}"), memory" \
    "$(ratio "${memory[lotto648_full_store]}" "${memory[bare_with_text]}")"
echo "lotto648 with 4681 saved draws / without a store: time" \
    "$(ratio "${time[lotto648_full_store]}" "${time[lotto648]}"), memory" \
    "$(ratio "${memory[lotto648_full_store]}" "${memory[lotto648]}")"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); hyperfine results: $out/startup.json"
