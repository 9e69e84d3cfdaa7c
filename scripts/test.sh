#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test.
# SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer
# (into build-asan unless BUILD_DIR is given).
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
BUILD_DIR=$BUILD_DIR bash scripts/build.sh "${options[@]}"
# Each run leaves a JUnit report beside its build; check-skips.sh names the
# skipped tests and, with CI=true, fails the run for them.
run_tests() {
    local report
    report="$(cd "$1" && pwd)/ctest-results.xml"
    rm -f "$report"
    ctest --test-dir "$1" --output-on-failure -j"$(nproc)" --output-junit "$report"
    reports+=("$report")
}
reports=()
run_tests "$BUILD_DIR"
if [ "${SANITIZE:-0}" != 1 ]; then
    # The fuzz targets, built with clang, libFuzzer and the sanitizers.
    CXX=clang++ BUILD_DIR=build-fuzz bash scripts/build.sh -DTRIPULSARIUM_BUILD_TESTS=ON -DTRIPULSARIUM_FUZZ=ON -DTRIPULSARIUM_WERROR=ON
    run_tests build-fuzz
fi
bash scripts/check-skips.sh "${reports[@]}"
