#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test.
# SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer
# (into build-asan unless BUILD_DIR is given).
# What it prints is short: a line for each stage, the failed tests with the
# end of their output, and as its last line the summary of the whole suite;
# the full output of each stage is kept in a log beside its build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
# The tree stays laid out as .clang-format says.
bash scripts/check-format.sh
options=(-DTRIPULSARIUM_WERROR=ON -DTRIPULSARIUM_BUILD_TESTS=ON)
if [ "${SANITIZE:-0}" = 1 ]; then
    options+=(-DTRIPULSARIUM_SANITIZE=ON)
    export BUILD_DIR=${BUILD_DIR:-build-asan}
fi
BUILD_DIR=${BUILD_DIR:-build}

# build DIR OPTIONS...: builds into DIR, its output in DIR/build.log; a
# failed build shows the end of it and ends the run.
build() {
    local dir=$1
    shift
    mkdir -p "$dir"
    echo "building $dir"
    if ! BUILD_DIR=$dir bash scripts/build.sh "$@" >"$dir/build.log" 2>&1; then
        tail -n 40 "$dir/build.log" >&2
        echo "test: the build in $dir failed; its output is in $dir/build.log" >&2
        exit 1
    fi
}

# Each run leaves a JUnit report and its output beside its build; a failed
# test does not end the run, so that the summary covers the whole suite.
# Most end-to-end tests spend their time waiting for a screen, a scheduler
# or a printer's deadline, so twice as many tests as processors run at once
# (TEST_JOBS sets another number).
TEST_JOBS=${TEST_JOBS:-$((2 * $(nproc)))}
run_tests() {
    local report
    report="$(cd "$1" && pwd)/ctest-results.xml"
    rm -f "$report"
    echo "testing $1 (output in $1/ctest.log)"
    ctest --test-dir "$1" --output-on-failure -j"$TEST_JOBS" --output-junit "$report" >"$1/ctest.log" 2>&1 || true
    [ -f "$report" ] || { tail -n 20 "$1/ctest.log" >&2; exit 1; }
    reports+=("$report")
}
reports=()
build "$BUILD_DIR" "${options[@]}"
run_tests "$BUILD_DIR"
if [ "${SANITIZE:-0}" != 1 ]; then
    # The fuzz targets, built with clang, libFuzzer and the sanitizers.
    CXX=clang++ build build-fuzz -DTRIPULSARIUM_BUILD_TESTS=ON -DTRIPULSARIUM_FUZZ=ON -DTRIPULSARIUM_WERROR=ON
    run_tests build-fuzz
fi
# The skipped tests by name (with CI=true a skip fails the run), then the
# failed ones and the summary of all the runs, last.
status=0
bash scripts/check-skips.sh "${reports[@]}" || status=1
bash scripts/test-summary.sh "${reports[@]}" || status=1
exit "$status"
