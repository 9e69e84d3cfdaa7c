#!/usr/bin/env bash
# The transcript on standard output when writing it fails: a full disk ends
# the program with a message and status 74, a closed pipe ends it by
# SIGPIPE without a word, and neither goes on writing.
set -u
binary=$1
# shellcheck source=batch_support.sh
source "$(dirname "$0")/batch_support.sh"
keys() { printf ' 3,5,1989\n1,12,1988\n%s\na\n1\n\nn' "$1"; }

keys 100000 | timeout 60 "$binary" >/dev/full 2>"$dir/err"
status=$?
[ "$status" = 74 ] || fail "a full disk: status $status"
[ "$(cat "$dir/err")" = "tripulsarium: write error: No space left on device" ] || fail "a full disk says $(cat "$dir/err")"

# At the last page only (a short session), the failure is still reported.
keys 1 | timeout 60 "$binary" >/dev/full 2>"$dir/err"
status=$?
[ "$status" = 74 ] || fail "a full disk at the last page: status $status"

keys 1E+30 | timeout 60 "$binary" 2>"$dir/err" | head -n 3 >/dev/null
status=${PIPESTATUS[1]}
[ "$status" = $((128 + 13)) ] || fail "a closed pipe: status $status"
[ -s "$dir/err" ] && fail "a closed pipe says $(cat "$dir/err")"
exit 0
