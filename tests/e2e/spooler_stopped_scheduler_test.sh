#!/usr/bin/env bash
# A scheduler that stops (SIGSTOP) in the middle of a listing, against a
# private cupsd: no call waits on it longer than a printer step waits for a
# device. The interactive chart shows the operator message once that
# deadline has passed; with the scheduler going on again, Enter prints the
# listing whole in one job, and nothing is left in the queue. (The batch
# chart: batch_printer_stopped_scheduler_test.)
# Usage: bash spooler_stopped_scheduler_test.sh path/to/tripulsarium_short_waits (as root)
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
# shellcheck source=private_spooler.sh
source "$(dirname "$0")/private_spooler.sh"
binary=$(realpath "$1")
start_capture_spooler
BIRTH=1,12,1988
DAYS=200000
# The deadline is the printer step's, 3 s in the test build that this
# test runs; this leaves room on a loaded machine.
DEADLINE_WAIT=40
spooled_reference "$DAYS" >"$E2E_DIR/reference"

# Stopped while the relay holds the job, which goes on then (into the
# stopped scheduler).
start_relay hold
print_chart "$DAYS" PRINTER=chart CUPS_SERVER="$relayed_server"
send_keys Enter
wait_until_held
kill -STOP "$SPOOLER_PID"
release_relay
E2E_TIMEOUT=$DEADLINE_WAIT wait_for messages_shown 1 || fail "no operator message while the scheduler is stopped"
screen_has "Do you want another chart" && fail "the chart ended although the scheduler stopped in its middle"
kill -CONT "$SPOOLER_PID"
type_text "R"
send_keys Enter
expect_whole_listing_in_one_job "after the scheduler went on"

echo "PASS"
