#!/usr/bin/env bash
# A scheduler stopped (SIGSTOP) before the chart begins, against a private
# cupsd: the question about the queue's state at the opening waits no
# longer than a printer step waits for a device (the lookup by name, which
# makes a connection of its own, is not left to wait on it either): the
# operator message comes once that deadline has passed, and with the
# scheduler going on again Enter prints the listing whole in one job.
# Usage: bash spooler_stopped_at_opening_test.sh path/to/tripulsarium_short_waits (as root)
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
# shellcheck source=private_spooler.sh
source "$(dirname "$0")/private_spooler.sh"
binary=$(realpath "$1")
start_capture_spooler
BIRTH=1,12,1988
DAYS=30
# The deadline is the printer step's, 3 s in the test build that this
# test runs; this leaves room on a loaded machine.
DEADLINE_WAIT=40
spooled_reference "$DAYS" >"$E2E_DIR/reference"

print_chart "$DAYS" PRINTER=chart
kill -STOP "$SPOOLER_PID"
send_keys Enter
E2E_TIMEOUT=$DEADLINE_WAIT wait_for messages_shown 1 || fail "no operator message while the scheduler is stopped"
kill -CONT "$SPOOLER_PID"
type_text "R"
send_keys Enter
expect_whole_listing_in_one_job "after the scheduler went on"
echo "PASS"
