#!/usr/bin/env bash
# Fails when a C++ file of the tree is not laid out as .clang-format says,
# and names those files; `clang-format -i FILE` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
((${#files[@]})) || exit 0
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
    grep 'error: code should be clang-formatted' "$report" | cut -d: -f1 | sort -u | sed 's/^/not formatted: /' >&2
    exit 1
fi
