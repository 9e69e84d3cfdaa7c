#!/usr/bin/env bash
# Batch charts: 1,000,000 days in each format to /dev/null, against cat of
# the same output; lines per second; and peak memory against a 365-day
# chart (a batch chart streams, so the two should be alike).
# Usage: bash bench/batch_chart.sh     RUNS (default 5) runs per figure, the
# least taken.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
runs=${RUNS:-5}
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
cmake -S . -B build >/dev/null
cmake --build build -j"$jobs" --target bench >/dev/null
bin=$root/build/tripulsarium
measured=$root/build/bench/measured_run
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

printf '%-40s %10s %10s %7s %14s\n' "batch chart, 1,000,000 days" "program" "cat" "ratio" "lines/s"
for format in text csv json; do
    # shellcheck disable=SC2046
    "$bin" $(chart 1000000 "$format") >"$work/$format.out"
    # shellcheck disable=SC2046
    program_ms=$(measure 1 "$bin" $(chart 1000000 "$format"))
    cat_ms=$(measure 1 cat "$work/$format.out")
    lines=$(wc -l <"$work/$format.out")
    awk -v f="$format" -v p="$program_ms" -v c="$cat_ms" -v l="$lines" 'BEGIN {
        printf "%-40s %8.1fms %8.1fms %7.1f %14.0f\n", f " (" l " lines)", p, c, (c > 0 ? p / c : 0), (p > 0 ? l / p * 1000 : 0) }'
done
for format in text json; do
    # shellcheck disable=SC2046
    big=$(measure 3 "$bin" $(chart 1000000 "$format"))
    # shellcheck disable=SC2046
    small=$(measure 3 "$bin" $(chart 365 "$format"))
    printf '%-40s %8sKB %8sKB %7s\n' "peak memory $format, 1,000,000 vs 365" "$big" "$small" \
        "$(awk -v a="$big" -v b="$small" 'BEGIN { printf "%.2f", a / b }')"
done
