#!/usr/bin/env bash
# SIGTERM at the title screen: the program ends by that signal, the modes
# are as before and the prompt comes below the screen.
# Usage: bash terminal_sigterm_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

start_program "$binary"
wait_for_text_at 22 27 "Press SpaceBar to continue."
kill -TERM "$(program_pid)"
expect_end 143
[ "$(cursor_row)" -ge 23 ] || fail "the prompt is not below the screen"
echo "PASS"
