#!/usr/bin/env bash
# Standard output redirected while standard input is the terminal: the
# screen is drawn on the terminal as usual, so that the user sees what they
# type, and the transcript goes to the file. A UTF-8 locale that the system
# lacks falls back to C.UTF-8, so the boxes stay line drawing characters.
# Usage: bash terminal_redirected_output_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")
transcript="$E2E_DIR/transcript.txt"

start_program env "LC_ALL= LANG=xx_XX.UTF-8 $binary >$transcript"
wait_for_text_at 22 27 "Press SpaceBar to continue."
expect_text_at 5 12 "╔══"
send_keys Space
wait_for_text "Enter Starting Date for Chart"
type_text "3,5,1989"
wait_for_text "(EX 1,12,1988):? 3,5,1989"
send_keys Enter
wait_for_text "Enter Your Date of Birth"
type_text "1,12,1988"
send_keys Enter
wait_for_text "How many days"
type_text "10"
send_keys Enter
wait_for_text "Enter selection:"
type_text "a"
send_keys Enter
wait_for_text "Enter Selection Number"
send_keys 1
wait_for_text "Press RETURN to continue"
send_keys Enter
wait_for_text "Do you want another chart"
type_text "n"
send_keys Enter
wait_for_exit
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
modes_unchanged

grep -qF "Your Birthday is January 12  1988" "$transcript" || fail "the transcript lacks the summary"
grep -qF "Press RETURN to continue" "$transcript" || fail "the transcript lacks the chart's end"
grep -qF "╔" "$transcript" || fail "the transcript lacks the boxes"
grep -q $'\e' "$transcript" && fail "the transcript holds terminal control sequences"

# A transcript into a pipe that closes: the terminal is given back, then the
# program ends by SIGPIPE without a word. The title's page goes into the pipe
# when the dialog clears the screen, head takes its first line and goes; the
# summary's clearing then writes into the closed pipe. The answers wait until
# the reader has closed its end (reader_gone), or they would reach the menu
# with the pipe still open.
reset_session
start_program bash "-c '$binary 2>$E2E_DIR/err | { head -n 1 >/dev/null; exec 0<&-; : >$E2E_DIR/reader_gone; }; echo \${PIPESTATUS[0]} >$E2E_DIR/pipe_status'"
wait_for_text_at 22 27 "Press SpaceBar to continue."
send_keys Space
wait_for_text "Enter Starting Date for Chart"
reader_gone() { [ -e "$E2E_DIR/reader_gone" ]; }
wait_for reader_gone || fail "the reader of the transcript pipe did not take the title's page"
for answer in 3,5,1989 1,12,1988 10 a; do
    type_text "$answer"
    send_keys Enter
done
wait_for_exit
modes_unchanged
[ "$(cat "$E2E_DIR/pipe_status")" = $((128 + 13)) ] || fail "a closed pipe: status $(cat "$E2E_DIR/pipe_status")"
[ -s "$E2E_DIR/err" ] && fail "a closed pipe says $(cat "$E2E_DIR/err")"
exit 0
