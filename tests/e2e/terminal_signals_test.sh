#!/usr/bin/env bash
# Every signal whose default ends the process (SIGIO is SIGPOLL), sent while the program waits
# on its title screen and while a chart scrolls: the program ends by that
# signal, the terminal's modes are as before, and 30 lines printed after the
# exit scroll the whole window (the scrolling region and keypad given back).
# The crash signals go through the precomputed restore string.
# Usage: bash terminal_signals_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

cat >"$E2E_DIR/then_lines.sh" <<SCRIPT
ulimit -c 0
"$binary"
status=\$?
seq 1 30
exit \$status
SCRIPT

day_line_shown() { screen_text | grep -qE '^(Mon|Tue|Wed|Thu|Fri|Sat|Sun) +[0-9]+ '; }

# The program: the child of the wrapper, the child of the pane's shell.
wrapped_pid() { pgrep -P "$(program_pid)" | head -n 1; }

# expect_ended_by NAME: the status of an end by that signal, the modes as
# before, and the whole window scrolled by the 30 lines and the prompt.
expect_ended_by() {
    local number
    number=$(kill -l "$1")
    wait_for_exit
    [ "$(exit_status)" = $((128 + number)) ] || fail "SIG$1: the exit status is $(exit_status), not $((128 + number))"
    modes_unchanged
    wait_for_text "PROMPT>"
    expect_row 24 "30"
    screen_row 25 | grep -q '^PROMPT>' || fail "SIG$1: row 25 is not the prompt: the window did not scroll whole"
    expect_row 1 "7"
}

for name in TERM HUP QUIT USR1 USR2 ALRM VTALRM PROF XCPU XFSZ IO PWR STKFLT RTMIN RTMAX \
            SEGV BUS FPE ILL ABRT SYS TRAP; do
    start_program sh "$E2E_DIR/then_lines.sh"
    wait_for_text_at 22 27 "Press SpaceBar to continue."
    kill -s "$name" "$(wrapped_pid)"
    expect_ended_by "$name"
    reset_session
done

# SIGPIPE from outside is ignored, by design: a closed pipe or device shows
# as a failed write instead. The program goes on and takes the next key.
start_program sh "$E2E_DIR/then_lines.sh"
wait_for_text_at 22 27 "Press SpaceBar to continue."
kill -s PIPE "$(wrapped_pid)"
send_keys Space
wait_for_no_text "Press SpaceBar to continue."
program_ended && fail "SIGPIPE ended the program"
kill -s TERM "$(wrapped_pid)"
expect_ended_by TERM
reset_session

# In the middle of a long chart, with the renderer's buffer half written.
for name in USR1 ALRM SEGV; do
    start_program sh "$E2E_DIR/then_lines.sh"
    start_chart 3,5,1989 1,12,1988 1000000000 a 1
    wait_for day_line_shown || fail "no chart line on the screen"
    kill -s "$name" "$(wrapped_pid)"
    expect_ended_by "$name"
    reset_session
done
echo "PASS"
