# shellcheck shell=sh
# Shared by the goal scripts, which source it: starts a goal script, runs paint benchmark
# programs of a build and writes their medians, one "benchmark<TAB>what<TAB>history<TAB>
# microseconds" a line.

# medians BUILD_DIR FILTER NAME... [-- BENCHMARK_OPTION...]: runs build/bench/NAME_paint_bench
# (build/bench/NAME for a NAME that ends in _bench) for each NAME with the benchmark filter
# FILTER (five repetitions) and prints the medians.
# Exits 2 when a program is missing or fails.
medians()
{
    build=$1 filter=$2
    shift 2
    names=""
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        names="$names $1"
        shift
    done
    [ $# -gt 0 ] && shift
    command -v jq >/dev/null || { echo "$0: jq is needed (apt-get install jq)" >&2; exit 2; }
    scratch=$(mktemp -d)
    for name in $names; do
        # A paint benchmark is named by its window, any other by its program's whole name.
        case $name in
        *_bench) program=$build/bench/$name ;;
        *) program=$build/bench/${name}_paint_bench ;;
        esac
        if [ ! -x "$program" ]; then
            echo "$0: $program is missing; build the benchmarks first" >&2
            rm -rf "$scratch"
            exit 2
        fi
        if ! QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$program" \
            --benchmark_filter="$filter" \
            --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
            --benchmark_format=json "$@" >"$scratch/$name.json" 2>"$scratch/$name.log"; then
            cat "$scratch/$name.log" >&2
            echo "$0: $program failed" >&2
            rm -rf "$scratch"
            exit 2
        fi
        jq -r '
            def micros: .real_time * ({"ns": 0.001, "us": 1, "ms": 1000, "s": 1000000}[.time_unit]);
            .benchmarks[]
            | select(.aggregate_name == "median")
            | (.run_name | split("/")) as $name
            | [$name[0], $name[1], $name[2], micros] | @tsv' "$scratch/$name.json"
    done
    rm -rf "$scratch"
}

# startGoals "$@": the start of a goal script called as "SCRIPT BUILD_DIR [BENCHMARK_OPTION...]".
# Prints the usage and exits 2 when no build folder is given; otherwise leaves it in `build` and
# a scratch folder, removed when the script exits, in `work`. The caller then drops the build
# folder from its own arguments with `shift`.
startGoals()
{
    if [ $# -lt 1 ]; then
        echo "usage: $0 BUILD_DIR [BENCHMARK_OPTION...]" >&2
        exit 2
    fi
    build=$1
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}
