#!/usr/bin/env bash
# Ctrl+Z and fg, again and again, with the program started by a shell that
# does not exec it (sh -c 'tripulsarium; echo done'): every fg brings the
# program back, its screen whole; after the farewell the shell goes on.
# Usage: bash terminal_suspend_under_shell_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

start_program_in_shell "sh -c '$binary; echo done by sh'"
wait_for_text_at 22 27 "Press SpaceBar to continue."
title=$(screen_text)
for round in 1 2 3 4 5 6 7 8; do
    send_keys C-z
    wait_for_text "Stopped"
    type_text "clear; fg"
    send_keys Enter
    wait_for_screen "$title" || fail "round $round: fg did not bring the title back"
done
send_keys Space
wait_for_row 2 "Enter Starting Date for Chart"
answer=$(screen_text)
for round in 1 2 3; do
    send_keys C-z
    wait_for_text "Stopped"
    type_text "clear; fg"
    send_keys Enter
    wait_for_screen "$answer"
done
type_text "3,5,1989"
wait_for_row 2 "? 3,5,1989"
kill -TERM "$(pgrep -P "$(program_pid)" | head -n 1)"
wait_for_text "done by sh"
end_program_in_shell
wait_for_exit
modes_unchanged
echo "PASS"
