#!/usr/bin/env bash
# Ctrl+C while the printer takes no bytes: the write that waits for it is
# left at once, with "*Break*" and the report on the screen (not after the
# step's deadline, not after an operator message), and status 130. The time
# from the key to the report is printed, not judged.
# Usage: bash printer_stall_break_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

# A FIFO as the printer, held open here so that the program's opening finds
# a reader, and never read: once its buffer is full every write waits.
mkfifo "$E2E_DIR/printer"
exec 3<>"$E2E_DIR/printer"
start_program "$binary" "--printer=$E2E_DIR/printer"
start_chart 3,5,1989 1,12,1988 5000 a 2
send_keys Enter
# The listing (about 330 KB) fills the FIFO's 64 KB at once; while a write
# waits for the printer the screen shows the chart's cleared screen.
wait_for_no_text "Turn on printer and press ENTER"
start=$(date +%s%N)
send_keys C-c
wait_for_text "Hit any key to return to system"
took=$((($(date +%s%N) - start) / 1000000))
screen_has "*Break*" || fail "no *Break* on the screen"
screen_lacks "DEVICE NOT READY" || fail "the step ran out its deadline before Ctrl+C was taken"
answer_report
wait_for_exit
[ "$(exit_status)" = 130 ] || fail "the exit status is $(exit_status), not 130"
modes_unchanged
echo "Ctrl+C to the report with the printer stalled: $took ms"
echo "PASS"
