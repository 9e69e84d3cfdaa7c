#!/usr/bin/env bash
# A scheduler that stops (SIGSTOP) in the middle of a listing, against a
# private cupsd: no call waits on it longer than a printer step waits for a
# device. The interactive chart shows the operator message once that
# deadline has passed; with the scheduler going on again, Enter prints the
# listing whole in one job, and nothing is left in the queue. The batch
# chart ends with the timeout's message and status 24.
# Usage: bash spooler_stopped_scheduler_test.sh path/to/tripulsarium (as root)
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
# shellcheck source=private_spooler.sh
source "$(dirname "$0")/private_spooler.sh"
binary=$(realpath "$1")
start_capture_spooler
BIRTH=1,12,1988
DAYS=200000
# The deadline is the printer step's, 10 s; this leaves room on a loaded
# machine.
DEADLINE_WAIT=40
messages_shown() { [ "$(screen_text | grep -c "DEVICE NOT READY. FIX AND PRESS ENTER.")" = "$1" ]; }
# stop_once_spooled: the scheduler stopped once it holds a megabyte of the
# job (of about 13), looked for without a pause: the listing goes fast.
stop_once_spooled() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until [ -n "$(find "$SPOOLER_DIR/spool" -type f -size +1M 2>/dev/null)" ]; do
        [ "$SECONDS" -ge "$deadline" ] && fail "the chart did not reach the spooler"
    done
    kill -STOP "$SPOOLER_PID"
}

"$binary" --chart --start=3,5,1989 --birth="$BIRTH" --days="$DAYS" --cycles=A --format=text |
    sed 's/$/\r/' >"$E2E_DIR/reference"
printf '\f' >>"$E2E_DIR/reference"

print_chart "$DAYS" PRINTER=chart
send_keys Enter
stop_once_spooled
E2E_TIMEOUT=$DEADLINE_WAIT wait_for messages_shown 1 || fail "no operator message while the scheduler is stopped"
screen_has "Do you want another chart" && fail "the chart ended although the scheduler stopped in its middle"
kill -CONT "$SPOOLER_PID"
type_text "R"
send_keys Enter
expect_whole_listing_in_one_job "after the scheduler went on"

# The batch chart: the timeout's message and status.
job_in_queue() { lpstat -o chart 2>/dev/null | grep -q .; }
"$binary" --chart --start=3,5,1989 --birth="$BIRTH" --days=10000000 --printer=chart >"$E2E_DIR/out" 2>"$E2E_DIR/err" &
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
