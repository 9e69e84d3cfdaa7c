#!/usr/bin/env bash
# Signals while standard output is redirected: SIGTERM, SIGHUP and SIGQUIT
# end the program by that signal, quietly, with every page written so far in
# the transcript and the screen they leave as its last page; SIGINT is the
# Break, reported in the transcript, and status 130 after a key.
# Usage: bash redirected_signals_test.sh path/to/tripulsarium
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
    echo "--- the transcript:" >&2
    cat "$transcript" >&2
    exit 1
}

# The program reading keys from a FIFO that stays open, so that it waits
# for more; no core file for the signals that would leave one.
start_redirected() {
    rm -f "$E2E_DIR/keys"
    mkfifo "$E2E_DIR/keys"
    exec 3<>"$E2E_DIR/keys"
    (ulimit -c 0; exec "$binary" <"$E2E_DIR/keys" >"$transcript" 2>"$errors" 3>&-) &
    pid=$!
}
reads_of() { sed -n 's/^rchar: //p' "/proc/$pid/io" 2>/dev/null; }
waits_for_key() {
    [ "$(reads_of)" -ge "$1" ] && case $(cat "/proc/$pid/wchan" 2>/dev/null) in *poll*) true ;; *) false ;; esac
}
# type_keys TEXT: TEXT into the FIFO; returns once the program has read it
# and waits for the next key.
type_keys() {
    local base
    base=$(reads_of)
    printf '%s' "$1" >&3
    wait_for waits_for_key $((base + ${#1})) || fail "the program did not take \"$1\""
}
end_status() {
    wait "$pid"
    status=$?
    exec 3>&-
}

while read -r signal expected; do
    start_redirected
    type_keys ' 3,5,19'
    kill -"$signal" "$pid"
    end_status
    [ "$status" = "$expected" ] || fail "SIG$signal gave status $status, not $expected"
    # The title page went out when the dialog cleared the screen.
    grep -qxF "                          Press SpaceBar to continue." "$transcript" ||
        fail "SIG$signal: the title page is not in the transcript"
    [ "$(grep -c $'^\f$' "$transcript")" -ge 1 ] || fail "SIG$signal: no form feed line after the title page"
    # The screen the signal found is the last page, the answer as far as typed.
    grep -qxF "Enter Starting Date for Chart (EX 1,12,1988):? 3,5,19" "$transcript" ||
        fail "SIG$signal: the screen it ended on is not in the transcript"
    [ "$(tail -n 1 "$transcript")" = $'\f' ] || fail "SIG$signal: the transcript does not end with a form feed line"
    [ -s "$errors" ] && fail "SIG$signal: a note on standard error: $(cat "$errors")"
done <<'SIGNALS'
TERM 143
HUP 129
QUIT 131
SIGNALS

# SIGTERM in the middle of a long chart: the page it leaves follows the rows
# that scrolled off before it, with no row written twice or left out. The
# transcript goes through a FIFO that is not read for a while, so that the
# program is held in the chart when the signal comes.
start_unread_chart "$binary" "$errors"
dd bs=65536 count=2 iflag=fullblock status=none <&4 >"$transcript"
kill -TERM "$pid"
cat <&4 >>"$transcript"
exec 4<&-
end_status
[ "$status" = 143 ] || fail "SIGTERM in a chart gave status $status, not 143"
[ "$(tail -n 1 "$transcript")" = $'\f' ] || fail "SIGTERM in a chart: the transcript does not end with a form feed line"
# Day after day, each weekday following the one before.
gap=$(day_line_gap "$transcript")
[ -z "$gap" ] || fail "SIGTERM in a chart: the day lines do not follow each other: $gap"

# Ctrl+C: the Break report at the end of the transcript, after a key.
start_redirected
type_keys ' 3,5,19'
kill -INT "$pid"
wait_for grep -qxF "Hit any key to return to system" "$transcript" || fail "no report of the Break"
printf 'x' >&3
end_status
[ "$status" = 130 ] || fail "SIGINT gave status $status, not 130"
# The report follows the answer where it stopped.
grep -qxF "Enter Starting Date for Chart (EX 1,12,1988):? 3,5,19*Break*" "$transcript" ||
    fail "SIGINT: no *Break* after the answer being typed"
[ "$(tail -n 1 "$transcript")" = $'\f' ] || fail "SIGINT: the transcript does not end with a form feed line"
echo "PASS"
