#!/usr/bin/env bash
# Batch charts of 1,000 to 10,000,000 days of all cycles in each format to
# /dev/null: the wall time, the time a line (which stays the same from size
# to size when the cost grows with the lines alone) and the peak memory
# (which stays the same when the chart streams).
# Usage: bash bench/batch_chart.sh     RUNS (default 5) runs per figure, the
# least taken; BUILD_DIR (default build) the build folder and BUILD_TYPE its
# CMAKE_BUILD_TYPE when given; FORMATS (default text csv json) and DAYS
# (default 1000 10000 100000 1000000 10000000) the charts to run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
runs=${RUNS:-5}
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
build=${BUILD_DIR:-build}
cmake -S . -B "$build" ${BUILD_TYPE:+-DCMAKE_BUILD_TYPE="$BUILD_TYPE"} >/dev/null
cmake --build "$build" -j"$jobs" --target bench >/dev/null
build=$(cd "$build" && pwd)
bin=$build/tripulsarium
measured=$build/bench/measured_run
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# measure FIELD COMMAND...: the least of RUNS values of the measured_run
# report's FIELD (1 wall ms, 3 peak KB), output to /dev/null.
measure() {
    local field=$1 i
    shift
    for ((i = 0; i < runs; i++)); do
        "$measured" --report "$work/report" -- sh -c 'exec "$@" >/dev/null' sh "$@"
        awk -v n="$field" '{ print $n }' "$work/report"
    done | sort -n | head -n 1
}
chart() { echo --chart --start=3,5,1989 --birth=1,12,1988 --days="$1" --format="$2"; }

printf '%-8s %10s %12s %12s %10s\n' "format" "days" "ms" "ns a line" "peak KB"
for format in ${FORMATS:-text csv json}; do
    for days in ${DAYS:-1000 10000 100000 1000000 10000000}; do
        # shellcheck disable=SC2046
        ms=$(measure 1 "$bin" $(chart "$days" "$format"))
        # shellcheck disable=SC2046
        kb=$(measure 3 "$bin" $(chart "$days" "$format"))
        awk -v f="$format" -v d="$days" -v ms="$ms" -v kb="$kb" 'BEGIN {
            printf "%-8s %10d %12.1f %12.1f %10d\n", f, d, ms, ms * 1e6 / d, kb }'
    done
done
