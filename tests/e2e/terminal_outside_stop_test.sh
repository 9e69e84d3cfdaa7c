#!/usr/bin/env bash
# A stop from outside (SIGSTOP, which the program cannot catch) while an
# answer is typed: the shell takes the terminal back with its own modes;
# after fg (SIGCONT) the program sets its modes again and redraws the screen
# as it was, and the answer goes on where it stopped.
# Usage: bash terminal_outside_stop_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

start_program_in_shell "$binary"
walk_to_dialog
type_text "3,5,"
wait_for_row 2 "? 3,5,"
dialog=$(screen_text)
pid=$(program_pid)
kill -STOP "$pid"
wait_for_text "Stopped"
type_text "fg"
send_keys Enter
wait_for_screen "$dialog"
wait_for_cursor 2 52
# Keys one by one again, without echo: each shows once, where the answer goes on.
type_text "1989"
wait_for_row 2 "? 3,5,1989"
expect_row 2 "Enter Starting Date for Chart (EX 1,12,1988):? 3,5,1989"
send_keys Enter
wait_for_row 4 "Enter Your Date of Birth (EX 1,12,1988):?"
kill -TERM "$pid"
end_program_in_shell
wait_for_exit
[ "$(exit_status)" = 143 ] || fail "the exit status after fg and SIGTERM is $(exit_status), not 143"
modes_unchanged
echo "PASS"
