#!/usr/bin/env bash
# SIGQUIT (Ctrl+\ or from outside) in the middle of an answer: the program
# ends by that signal with the modes as before, the scrolling region given
# back and the prompt below the screen.
# Usage: bash terminal_sigquit_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

start_program "$(without_core)" "$binary"
walk_to_dialog
type_text "3,5,"
wait_for_row 2 "? 3,5,"
[ "$(scroll_region)" = "0 23" ] || fail "the program does not scroll rows 1 to 24 only: $(scroll_region)"
kill -QUIT "$(program_pid)"
expect_end 131
[ "$(scroll_region)" = "0 24" ] || fail "the scrolling region is not given back: $(scroll_region)"
[ "$(cursor_row)" -ge 3 ] || fail "the prompt is not below the screen's last row"
echo "PASS"
