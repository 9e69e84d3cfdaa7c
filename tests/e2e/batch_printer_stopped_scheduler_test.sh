#!/usr/bin/env bash
# --chart --printer with a spooler destination whose scheduler stops
# (SIGSTOP) in the middle of the listing, against a private cupsd: no call
# waits on it longer than a printer step waits for a device, and the chart
# ends with the timeout's message and status 24, nothing on standard output.
# Usage: bash batch_printer_stopped_scheduler_test.sh path/to/tripulsarium_short_waits (as root)
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
# shellcheck source=private_spooler.sh
source "$(dirname "$0")/private_spooler.sh"
binary=$(realpath "$1")
start_capture_spooler
# The deadline is the printer step's, 3 s in the test build that this test
# runs, and the cancel that follows takes 3 s more; this leaves room on a
# loaded machine.
DEADLINE_WAIT=40

# Ten million days: seconds of sending, stopped once the job is there.
"$binary" --chart --start=3,5,1989 --birth=1,12,1988 --days=10000000 --printer=chart >"$E2E_DIR/out" 2>"$E2E_DIR/err" &
pid=$!
wait_for job_in_queue || fail "no job in the queue while the batch chart is printed"
kill -STOP "$SPOOLER_PID"
program_gone() { ! kill -0 "$pid" 2>/dev/null; }
E2E_TIMEOUT=$DEADLINE_WAIT wait_for program_gone || fail "the batch chart waits on the stopped scheduler"
wait "$pid"
status=$?
kill -CONT "$SPOOLER_PID"
[ "$status" = 24 ] || fail "the batch chart on a stopped scheduler exits $status: $(cat "$E2E_DIR/err")"
[ "$(cat "$E2E_DIR/err")" = "tripulsarium: printing on 'chart': Device timeout" ] ||
    fail "the batch chart on a stopped scheduler says $(cat "$E2E_DIR/err")"
[ -s "$E2E_DIR/out" ] && fail "the batch chart writes on standard output"
echo "PASS"
