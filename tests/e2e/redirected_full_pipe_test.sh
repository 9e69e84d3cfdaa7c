#!/usr/bin/env bash
# Signals while the transcript waits for a reader that does not read (as in
# `tripulsarium < keys | sleep 30`): SIGTERM, SIGHUP and SIGQUIT end the
# program by that signal within a few seconds, and Ctrl+C's SIGINT is taken
# at once, not left pending: the Break follows the rows already on their way,
# none of them written twice or left out. The program is the test build
# that gives up a stalled reader after half a second, not 2 s.
# Usage: bash redirected_full_pipe_test.sh path/to/tripulsarium_short_waits
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")
transcript="$E2E_DIR/transcript"
errors="$E2E_DIR/stderr"
# Job control: a background job of a script would otherwise ignore SIGINT
# and SIGQUIT from the start.
set -m

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A chart far too long for the pipe, from keys that stay open, into a FIFO
# that is opened for reading (descriptor 4) and not read.
start_blocked() {
    start_unread_chart "$binary" "$errors"
    wait_for output_held || fail "the program did not fill the pipe"
}
# The bytes waiting in the pipe, asked of its read end.
held_bytes() {
    python3 -c 'import array, fcntl, termios
n = array.array("i", [0])
fcntl.ioctl(0, termios.FIONREAD, n)
print(n[0])' <&4
}
# The pipe is full (it holds 64 KiB, 16 pages, and nothing reads it) and the
# program sleeps, waiting for room.
output_held() { [ "$(held_bytes)" -ge 61440 ] && [ "$(cut -d' ' -f3 "/proc/$pid/stat")" = S ]; }
# Whether the signal numbered $1 waits in the program's pending sets.
pending() {
    local mask
    for mask in $(sed -n 's/^\(ShdPnd\|SigPnd\):\s*//p' "/proc/$pid/status"); do
        (((0x$mask >> ($1 - 1)) & 1)) && return 0
    done
    return 1
}
not_pending() { ! pending "$1"; }
ended() { ! kill -0 "$pid" 2>/dev/null; }

while read -r signal expected; do
    start_blocked
    kill -"$signal" "$pid"
    wait_for ended || fail "SIG$signal left the program waiting for the reader"
    wait "$pid"
    status=$?
    [ "$status" = "$expected" ] || fail "SIG$signal gave status $status, not $expected"
    [ -s "$errors" ] && fail "SIG$signal: a note on standard error: $(cat "$errors")"
    exec 3>&- 4<&-
done <<'SIGNALS'
TERM 143
HUP 129
QUIT 131
SIGNALS

# Ctrl+C: taken while the output waits; once the reader reads, the Break
# report follows the day lines, which run on without a gap, and a key ends
# the program with 130.
start_blocked
kill -INT "$pid"
wait_for not_pending 2 || fail "SIGINT stays pending while the output waits"
cat <&4 >"$transcript" &
reader=$!
wait_for grep -qxF "Hit any key to return to system" "$transcript" || fail "no report of the Break"
printf 'x' >&3
wait_for ended || fail "the key after the Break did not end the program"
wait "$pid"
status=$?
wait "$reader"
exec 3>&- 4<&-
[ "$status" = 130 ] || fail "SIGINT gave status $status, not 130"
gap=$(day_line_gap "$transcript")
[ -z "$gap" ] || fail "SIGINT: the day lines do not follow each other: $gap"
grep -qF "*Break*" "$transcript" || fail "SIGINT: no *Break* in the transcript"
[ "$(tail -n 1 "$transcript")" = $'\f' ] || fail "SIGINT: the transcript does not end with a form feed line"
echo "PASS"
