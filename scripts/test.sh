#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test.
# SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer
# (into build-asan unless BUILD_DIR is given).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
options=(-DTRIPULSARIUM_WERROR=ON)
if [ "${SANITIZE:-0}" = 1 ]; then
    options+=(-DTRIPULSARIUM_SANITIZE=ON)
    export BUILD_DIR=${BUILD_DIR:-build-asan}
fi
BUILD_DIR=${BUILD_DIR:-build}
BUILD_DIR=$BUILD_DIR bash scripts/build.sh "${options[@]}"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"
if [ "${SANITIZE:-0}" != 1 ]; then
    # The fuzz targets, built with clang, libFuzzer and the sanitizers.
    CXX=clang++ BUILD_DIR=build-fuzz bash scripts/build.sh -DTRIPULSARIUM_FUZZ=ON -DTRIPULSARIUM_WERROR=ON
    ctest --test-dir build-fuzz --output-on-failure -j"$(nproc)"
fi
