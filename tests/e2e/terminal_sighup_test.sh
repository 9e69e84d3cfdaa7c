#!/usr/bin/env bash
# SIGHUP in the middle of typing an answer: the program ends by that signal
# and the modes are as before.
# Usage: bash terminal_sighup_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

start_program "$binary"
wait_for_text_at 22 27 "Press SpaceBar to continue."
send_keys Space
wait_for_row 2 "Enter Starting Date for Chart"
type_text "3,5,"
wait_for_row 2 "? 3,5,"
kill -HUP "$(program_pid)"
expect_end 129
echo "PASS"
