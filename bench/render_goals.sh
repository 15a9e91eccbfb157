#!/usr/bin/env bash
# Times `lotto648 render VIEW -o FILE.png` as a whole process, from start to the PNG written, for
# every view, and checks the goal: at most 150 ms each (median). The GUI's start-up to its first
# painted window is measured by bench/startup/compare.sh; run both to see them side by side.
#
# Usage: bench/render_goals.sh [build folder, default build/] [runs per view, default 20]
# Exits 0 when every view meets the goal, 1 when one misses it, 2 when it cannot measure.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-20}
program="$build/lotto648"
goal=150

for tool in hyperfine jq; do
    command -v "$tool" >/dev/null || {
        echo "missing $tool (tools/setup.sh installs it)" >&2
        exit 2
    }
done
[[ -x $program ]] || {
    echo "missing $program: build the folder first" >&2
    exit 2
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Private per-user folders: no store of saved draws, no lock of a running copy.
mkdir -m 0700 "$work/runtime" "$work/data" "$work/config" "$work/cache"
export XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data"
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export DBUS_SESSION_BUS_ADDRESS=disabled: NO_AT_BRIDGE=1

views=(main frequency-analyzer regression-analyzer conjunction-analyzer overdue-chart
    skipping-table patterns random-generator frequency-chart trend-graph entry)
arguments=()
for view in "${views[@]}"; do
    "$program" render "$view" -o "$work/$view.png" || {
        echo "render $view failed" >&2
        exit 2
    }
    arguments+=(--command-name "$view" "$(printf %q "$program") render $view -o $work/$view.png")
done
arguments+=(--command-name "scale 2" \
    "$(printf %q "$program") render frequency-analyzer --scale 2 -o $work/scaled.png")

hyperfine --shell=none --warmup 3 --runs "$runs" --style basic \
    --export-json "$work/render.json" "${arguments[@]}" >/dev/null

echo "render as a whole process, median of $runs runs (goal $goal ms):"
missed=0
while IFS=$'\t' read -r name median; do
    verdict=met
    if awk -v m="$median" -v g="$goal" 'BEGIN { exit !(m > g) }'; then
        verdict=missed
        missed=1
    fi
    printf '  %-22s %7.1f ms  %s\n' "$name" "$median" "$verdict"
done < <(jq -r '.results[] | [.command, (.median * 10000 | round / 10)] | @tsv' \
    "$work/render.json")
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$missed"
