#!/usr/bin/env bash
# The program's job cancelled from outside (cancel chart-N) while its listing
# is sent, against a private cupsd: the batch chart ends with "the job was
# cancelled" and a non-zero status, nothing printed; the interactive chart
# shows the operator message, and Enter begins the listing again in a new
# job, which prints it whole.
# Usage: bash spooler_cancelled_job_test.sh path/to/tripulsarium (as root)
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
# shellcheck source=private_spooler.sh
source "$(dirname "$0")/private_spooler.sh"
binary=$(realpath "$1")
start_capture_spooler
BIRTH=1,12,1988
first_job() { lpstat -o chart | awk '{ print $1; exit }'; }

# The batch chart of ten million days (seconds of sending): its job
# cancelled once it is in the queue.
"$binary" --chart --start=3,5,1989 --birth="$BIRTH" --days=10000000 --printer=chart >"$E2E_DIR/out" 2>"$E2E_DIR/err" &
pid=$!
wait_for job_in_queue || fail "no job in the queue while the batch chart is printed"
cancel "$(first_job)" || fail "cancel failed"
wait "$pid"
status=$?
[ "$status" = 25 ] || fail "the batch chart whose job was cancelled exits $status: $(cat "$E2E_DIR/err")"
[ "$(cat "$E2E_DIR/err")" = "tripulsarium: printing on 'chart': the job was cancelled" ] ||
    fail "the batch chart whose job was cancelled says $(cat "$E2E_DIR/err")"
[ -s "$E2E_DIR/out" ] && fail "the batch chart writes on standard output"
wait_for_jobs_done
[ -e "$SPOOLER_DIR/chart.out.titles" ] && fail "the cancelled batch chart was printed"

# The interactive chart, suspended (SIGTSTP, taken between two lines, once
# the relay that held its job lets it go on), so that the cancel lands in its
# middle; the job cancelled, and more than the second after which the
# program asks again gone by, it goes on.
DAYS=200000
spooled_reference "$DAYS" >"$E2E_DIR/reference"
start_relay hold
start_program sh "$(dirname "$0")/own_process_group.sh env PRINTER=chart CUPS_SERVER=$relayed_server $binary"
start_chart 3,5,1989 "$BIRTH" "$DAYS" a 2
pid=$(program_pid)
send_keys Enter
wait_until_held
kill -TSTP "$pid"
release_relay
wait_for is_stopped "$pid" || fail "the chart was not suspended in its middle"
cancel "$(first_job)" || fail "cancel failed"
sleep 1.2 # past the second after which the program asks again
kill -CONT "$pid"
wait_for messages_shown 1 || fail "no operator message after the job was cancelled"
screen_has "Do you want another chart" && fail "the chart ended although its job was cancelled"
type_text "R"
send_keys Enter
expect_whole_listing_in_one_job "after its job was cancelled"
echo "PASS"
