#!/usr/bin/env bash
# --chart --printer with a spooler destination, against a private cupsd: the
# listing is one job, the bytes option 2 sends there, and nothing comes on
# standard output. A queue that stops in the middle of the chart ends it
# with the error's message and a non-zero status, the job cancelled: nothing
# of it is printed once the queue goes on; so does Ctrl+C or a signal that
# ends the program, which then ends by it. An unknown destination ends the
# chart before a job is made.
# Usage: bash batch_printer_spooler_test.sh path/to/tripulsarium (as root)
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
# shellcheck source=private_spooler.sh
source "$(dirname "$0")/private_spooler.sh"
binary=$(realpath "$1")
start_capture_spooler
chart=(--chart --start=3,5,1989 --birth=1,12,1988)

# The reference: what option 2 sends a file, less the line end after the
# form feed, which a spooler job leaves out.
printf ' 3,5,1989\n1,12,1988\n40\na\n2\n\nn' | "$binary" --printer="$E2E_DIR/file-40" >/dev/null 2>&1 ||
    fail "the program's option 2 failed"
head -c -2 "$E2E_DIR/file-40" >"$E2E_DIR/reference-40"

"$binary" "${chart[@]}" --days=40 --printer=chart >"$E2E_DIR/out" 2>"$E2E_DIR/err"
status=$?
[ "$status" = 0 ] || fail "the spooled batch chart exits $status: $(cat "$E2E_DIR/err")"
[ -s "$E2E_DIR/out" ] && fail "the spooled batch chart writes on standard output"
[ -s "$E2E_DIR/err" ] && fail "the spooled batch chart says $(cat "$E2E_DIR/err")"
wait_for_jobs_done
wait_for captured_exists || fail "the queue printed nothing"
[ "$(wc -l <"$SPOOLER_DIR/chart.out.titles")" = 1 ] || fail "the chart was not one job"
cmp "$E2E_DIR/reference-40" "$captured" || fail "the spooled listing is not option 2's"

# Stopped in the middle of a long chart (ten million days, which take
# seconds to send): the queue stops once the job is there, and the program,
# which asks the state once a second, ends the chart and cancels its job.
rm -f "$captured" "$SPOOLER_DIR/chart.out.titles"
"$binary" "${chart[@]}" --days=10000000 --printer=chart >"$E2E_DIR/out" 2>"$E2E_DIR/err" &
pid=$!
wait_for job_in_queue || fail "no job in the queue while the chart is printed"
job=$(lpstat -o chart | awk '{ print $1; exit }')
cupsdisable chart || fail "cupsdisable failed"
wait "$pid"
status=$?
[ "$status" = 24 ] || fail "a chart whose queue stopped exits $status: $(cat "$E2E_DIR/err")"
[ -s "$E2E_DIR/out" ] && fail "the stopped chart writes on standard output"
[ "$(cat "$E2E_DIR/err")" = "tripulsarium: printing on 'chart': Device timeout" ] ||
    fail "the stopped chart says $(cat "$E2E_DIR/err")"
# The program itself cancelled it, as the scheduler's log says.
cancelled() { grep -qF "[Job ${job#chart-}] Canceled by" "$SPOOLER_DIR/log/error_log"; }
wait_for cancelled || fail "$job was not cancelled: $(grep -F "[Job ${job#chart-}]" "$SPOOLER_DIR/log/error_log")"
wait_for_jobs_done
cupsenable chart || fail "cupsenable failed"
# Printed now it would be; a job left behind would show up here.
"$binary" "${chart[@]}" --days=2 --printer=chart 2>"$E2E_DIR/err" || fail "a chart after the stop: $(cat "$E2E_DIR/err")"
wait_for_jobs_done
wait_for captured_exists || fail "the queue printed nothing after it was enabled"
[ "$(wc -l <"$SPOOLER_DIR/chart.out.titles")" = 1 ] || fail "the cancelled job was printed too"
[ "$(stat -c %s "$captured")" -lt 10000 ] || fail "the cancelled job's listing was printed"

# Ctrl+C, SIGTERM or SIGHUP in the middle of the long chart: the job is
# cancelled, and the program ends by that signal. (Job control on, so that
# the chart in the background takes SIGINT instead of ignoring it.)
for signal in INT TERM HUP; do
    set -m
    "$binary" "${chart[@]}" --days=10000000 --printer=chart >"$E2E_DIR/out" 2>"$E2E_DIR/err" &
    pid=$!
    set +m
    wait_for job_in_queue || fail "no job in the queue for SIG$signal"
    job=$(lpstat -o chart | awk '{ print $1; exit }')
    kill -"$signal" "$pid"
    wait "$pid"
    status=$?
    [ "$status" = $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal: the chart exits $status: $(cat "$E2E_DIR/err")"
    wait_for cancelled || fail "SIG$signal: $job was not cancelled"
    wait_for_jobs_done
done
[ "$(wc -l <"$SPOOLER_DIR/chart.out.titles")" = 1 ] || fail "a job ended by a signal was printed"

# An unknown destination: the error and its status, no job.
"$binary" "${chart[@]}" --days=2 --printer=nowhere >"$E2E_DIR/out" 2>"$E2E_DIR/err"
status=$?
[ "$status" = 68 ] || fail "an unknown destination exits $status: $(cat "$E2E_DIR/err")"
grep -qx "tripulsarium: printing on 'nowhere': Device unavailable" "$E2E_DIR/err" ||
    fail "an unknown destination says $(cat "$E2E_DIR/err")"
exit 0
