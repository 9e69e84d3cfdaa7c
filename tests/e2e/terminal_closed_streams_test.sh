#!/usr/bin/env bash
# Started with standard input or output closed: a closed input ends as an
# ended input does (the note, status 1), a closed output as a write error
# does (the message, status 74); neither waits for ever, and the terminal is
# given back as it was.
# Usage: bash terminal_closed_streams_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

start_program "$binary" "0<&-"
wait_for_exit
[ "$(exit_status)" = 1 ] || fail "with input closed the exit status is $(exit_status), not 1"
modes_unchanged
wait_for_text "tripulsarium: input ended while waiting for a key"
reset_session

start_program "$binary" "1>&-"
wait_for_text_at 22 27 "Press SpaceBar to continue."
send_keys Space
wait_for_exit
[ "$(exit_status)" = 74 ] || fail "with output closed the exit status is $(exit_status), not 74"
modes_unchanged
wait_for_text "tripulsarium: write error"
reset_session

# Without standard error as well, the status still tells.
start_program "$binary" "0<&- 2>&-"
wait_for_exit
[ "$(exit_status)" = 1 ] || fail "with input and error closed the exit status is $(exit_status), not 1"
modes_unchanged
echo "PASS"
