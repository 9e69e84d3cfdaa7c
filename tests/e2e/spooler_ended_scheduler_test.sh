#!/usr/bin/env bash
# A scheduler ended in order (SIGTERM) in the middle of a listing and started
# again, against a private cupsd: it keeps the program's job, holding
# nothing, in its queue, which must not stay there. The interactive chart
# shows the operator message; once the scheduler is back, Enter cancels that
# job and prints the listing whole in a new one. The batch chart ends with
# the timeout's message and status 24, and cancels the kept job once the
# scheduler, started again at once, answers: the queue is left empty.
# Usage: bash spooler_ended_scheduler_test.sh path/to/tripulsarium (as root)
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
# shellcheck source=private_spooler.sh
source "$(dirname "$0")/private_spooler.sh"
binary=$(realpath "$1")
start_capture_spooler
restart_spooler
BIRTH=1,12,1988
DAYS=200000
# end_once_spooled: the scheduler ended (SIGTERM) while the relay holds
# the job.
end_once_spooled() {
    wait_until_held
    kill -TERM "$SPOOLER_PID"
    wait "$SPOOLER_PID" 2>/dev/null
    SPOOLER_PID=
}

spooled_reference "$DAYS" >"$E2E_DIR/reference"

start_relay hold
print_chart "$DAYS" PRINTER=chart CUPS_SERVER="$relayed_server"
send_keys Enter
end_once_spooled
wait_for messages_shown 1 || fail "no operator message after the scheduler ended"
start_spooler || fail "the private cupsd did not start again"
type_text "R"
send_keys Enter
expect_whole_listing_in_one_job "after the scheduler started again"

# The batch chart, the scheduler started again as soon as it has ended.
rm -f "$captured" "$captured.titles"
start_relay hold
CUPS_SERVER=$relayed_server "$binary" --chart --start=3,5,1989 --birth="$BIRTH" --days=10000000 --printer=chart \
    >"$E2E_DIR/out" 2>"$E2E_DIR/err" &
pid=$!
end_once_spooled
start_spooler || fail "the private cupsd did not start again"
wait "$pid"
status=$?
[ "$status" = 24 ] || fail "the batch chart whose scheduler ended exits $status: $(cat "$E2E_DIR/err")"
[ "$(cat "$E2E_DIR/err")" = "tripulsarium: printing on 'chart': Device timeout" ] ||
    fail "the batch chart whose scheduler ended says $(cat "$E2E_DIR/err")"
wait_for_jobs_done
[ -e "$captured" ] && fail "the batch chart whose scheduler ended was printed"
echo "PASS"
