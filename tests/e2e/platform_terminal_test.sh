#!/usr/bin/env bash
# The terminal side of the platform: the terminal given back on SIGTERM and
# after Ctrl+C, the notice of a terminal under 80 x 25 and the redraw when it
# grows, and the run through redirected input and output.
# Usage: bash platform_terminal_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

# SIGTERM at the title screen: the program ends by that signal, the modes are
# as before and the prompt comes below the screen.
start_program "$binary"
wait_for_row 22 "Press SpaceBar to continue."
kill -TERM "$(program_pid)"
wait_for_exit
[ "$(exit_status)" = 143 ] || fail "status after SIGTERM is $(exit_status), not 143"
modes_unchanged
wait_for_text "PROMPT>"
[ "$(cursor_row)" -ge 23 ] || fail "the prompt is not below the screen"
tmux_cmd kill-server

# A terminal that is too small shows the notice; keys wait until it has grown,
# and then the screen is drawn from the model.
rm -f "$E2E_DIR/status"
start_program "$binary"
wait_for_text "Press SpaceBar to continue."
resize_pane 60 20
wait_for_text "Please enlarge the terminal to 80 x 25"
send_keys Space
resize_pane 80 25
wait_for_row 12 "Do you want another chart (Y/N)"
screen_has "Please enlarge" && fail "the notice stays after the resize"

# Ctrl+C ends the program with the Break report and status 130.
send_keys C-c
wait_for_text "*Break*"
wait_for_text "Hit any key to return to system"
send_keys x
wait_for_exit
[ "$(exit_status)" = 130 ] || fail "status after Ctrl+C is $(exit_status), not 130"
modes_unchanged
tmux_cmd kill-server

# Redirected input and output: a transcript with a form feed line after each
# page; the end of the input while a key is awaited ends the program.
transcript="$E2E_DIR/transcript"
printf ' xn' | "$binary" >"$transcript" 2>"$E2E_DIR/stderr"
status=$?
[ "$status" = 0 ] || fail "redirected run ended with $status"
[ "$(grep -c $'^\f$' "$transcript")" = 3 ] || fail "not three pages in the transcript"
grep -q "^           ╔═*╗$" "$transcript" || fail "no box top line in the transcript"
grep -q "^ *Do you want another chart (Y/N)$" "$transcript" || fail "no question in the transcript"
grep -q ' $' "$transcript" && fail "trailing blanks in the transcript"
[ -s "$E2E_DIR/stderr" ] && fail "a note on standard error after a normal end"

printf ' ' | "$binary" >"$transcript" 2>"$E2E_DIR/stderr"
status=$?
[ "$status" = 1 ] || fail "input that ended early gave status $status"
grep -q "input ended" "$E2E_DIR/stderr" || fail "no note on standard error"
[ "$(wc -l <"$E2E_DIR/stderr")" = 1 ] || fail "the note is not one line"
echo "PASS"
