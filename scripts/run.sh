#!/usr/bin/env bash
# Installs what building the program needs, builds the program alone (no
# tests) and starts it with the arguments given here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build
BUILD_TARGET=tripulsarium bash scripts/build.sh -DTRIPULSARIUM_BUILD_TESTS=OFF
exec "${BUILD_DIR:-build}/tripulsarium" "$@"
