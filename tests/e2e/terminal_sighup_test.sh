#!/usr/bin/env bash
# SIGHUP in the middle of typing an answer: the program ends by that signal
# and the modes are as before.
# Usage: bash terminal_sighup_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

start_program "$binary"
walk_to_dialog
type_text "3,5,"
wait_for_row 2 "? 3,5,"
kill -HUP "$(program_pid)"
expect_end 129
echo "PASS"
