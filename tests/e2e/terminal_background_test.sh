#!/usr/bin/env bash
# Ctrl+Z (or SIGSTOP), bg, a command typed at the shell, fg: in the
# background the program reads nothing of the terminal (a read there would
# stop it, and after fg go on waiting for a line in the shell's modes); it
# waits stopped, and after fg it takes the terminal again, redraws and acts
# on the next key at once.
# Usage: bash terminal_background_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

start_program_in_shell "$binary"
wait_for_text_at 22 27 "Press SpaceBar to continue."
title=$(screen_text)
# Twice by Ctrl+Z, then by a SIGSTOP from outside.
for round in 1 2 3; do
    if [ "$round" = 3 ]; then
        kill -STOP "$(program_pid)"
    else
        send_keys C-z
    fi
    wait_for_text "Stopped"
    type_text "clear; bg"
    send_keys Enter
    wait_for_text "SHELL>"
    type_text "echo typed at the shell $round"
    send_keys Enter
    wait_for_text "typed at the shell $round"
    type_text "fg"
    send_keys Enter
    wait_for_screen "$title"
done
send_keys Space
wait_for_row 2 "Enter Starting Date for Chart"
type_text "abc"
wait_for_row 2 "abc"
kill -TERM "$(program_pid)"
end_program_in_shell
wait_for_exit
[ "$(exit_status)" = 143 ] || fail "the exit status after fg and SIGTERM is $(exit_status), not 143"
modes_unchanged
echo "PASS"
