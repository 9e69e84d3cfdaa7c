#!/usr/bin/env bash
# A crash (here a SIGSEGV sent from outside, at the title and in the middle
# of an answer) still gives the terminal back: the modes as before, the
# scrolling region of the whole terminal, the keypad mode off; the process
# ends by the signal.
# Usage: bash terminal_crash_restore_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

keypad_mode() { tmux_cmd display-message -p -t "$E2E_SESSION" '#{keypad_cursor_flag}#{keypad_flag}'; }

for signal in SEGV ABRT; do
    start_program "$(without_core)" "$binary"
    wait_for_text_at 22 27 "Press SpaceBar to continue."
    if [ "$signal" = ABRT ]; then
        walk_to_dialog
        type_text "3,5,"
        wait_for_row 2 "? 3,5,"
    fi
    [ "$(scroll_region)" = "0 23" ] || fail "the program does not scroll rows 1 to 24 only: $(scroll_region)"
    [ "$(keypad_mode)" = 11 ] || fail "the keypad mode is not on while the program runs"
    kill -"$signal" "$(program_pid)"
    wait_for_exit
    expected=$((128 + $(kill -l "$signal")))
    [ "$(exit_status)" = "$expected" ] || fail "SIG$signal gave status $(exit_status), not $expected"
    modes_unchanged
    [ "$(scroll_region)" = "0 24" ] || fail "SIG$signal: the scrolling region is not given back: $(scroll_region)"
    [ "$(keypad_mode)" = 00 ] || fail "SIG$signal: the keypad mode is left on"
    wait_for_text "PROMPT>"
    reset_session
done
echo "PASS"
