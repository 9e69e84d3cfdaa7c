#!/usr/bin/env bash
# The configuration of scripts/run.sh: with TRIPULSARIUM_BUILD_TESTS=OFF the
# build has the program and no test target, and needs no test package.
set -u
source_dir=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake -S "$source_dir" -B "$dir" -DTRIPULSARIUM_BUILD_TESTS=OFF >"$dir/configure.log" 2>&1 ||
    { cat "$dir/configure.log" >&2; fail "configuring without tests failed"; }
targets=$(cmake --build "$dir" --target help)
grep -qw tripulsarium <<<"$targets" || fail "no program target"
grep -qw unit_tests <<<"$targets" && fail "the test program is a target"
grep -q GTest "$dir/CMakeCache.txt" && fail "GoogleTest was looked for"
grep -q 'add_test' "$dir/CTestTestfile.cmake" 2>/dev/null && fail "tests were registered"
grep -q 'BUILD_TARGET=tripulsarium' "$source_dir/scripts/run.sh" || fail "run.sh builds more than the program"
grep -q 'install-deps.sh build' "$source_dir/scripts/run.sh" || fail "run.sh installs the test packages"
exit 0
