#!/usr/bin/env bash
# Ctrl+Z in the middle of an answer gives the terminal back to the shell; fg
# brings the screen back as it was, and the answer goes on where it stopped.
# Usage: bash terminal_suspend_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

start_program_in_shell "$binary"
walk_to_dialog
type_text "3,5,1989"
send_keys Enter
wait_for_row 4 "Enter Your Date of Birth"
type_text "1,12,"
wait_for_row 4 "? 1,12,"
dialog=$(screen_text)
send_keys C-z
wait_for_text "Stopped"
type_text "fg"
send_keys Enter
wait_for_screen "$dialog"
wait_for_cursor 4 48
type_text "1988"
send_keys Enter
wait_for_row 6 "How many days do you want displayed?"
expect_row 4 "Enter Your Date of Birth (EX 1,12,1988):? 1,12,1988"
kill -TERM "$(program_pid)"
end_program_in_shell
wait_for_exit
[ "$(exit_status)" = 143 ] || fail "the exit status after fg and SIGTERM is $(exit_status), not 143"
modes_unchanged
echo "PASS"
