#!/usr/bin/env bash
# Installs what building the program needs, builds the program alone (no
# tests) and starts it with the arguments given here. What the set-up says
# goes to standard error, so that standard output is the program's alone
# (bash scripts/run.sh --chart ... >chart.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build >&2
BUILD_TARGET=tripulsarium bash scripts/build.sh -DTRIPULSARIUM_BUILD_TESTS=OFF >&2
exec "${BUILD_DIR:-build}/tripulsarium" "$@"
