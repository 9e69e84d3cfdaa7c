#!/usr/bin/env bash
# A scheduler that dies in the middle of a long listing (SIGKILL) and is
# started again: the operator message comes at once; Enter while it is still
# down brings the message again; once it is back, Enter prints the listing
# whole, in one new job that carries the chart's title, and the message does
# not come back. The crashed scheduler kept nothing of the job it was
# receiving, so the listing begins again from its first line.
# Usage: bash spooler_restart_test.sh path/to/tripulsarium (as root)
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
# shellcheck source=private_spooler.sh
source "$(dirname "$0")/private_spooler.sh"
binary=$(realpath "$1")
start_capture_spooler
restart_spooler
BIRTH=1,12,1988
DAYS=200000

# The listing's reference: the batch chart's text made into the printer's
# bytes, less the CR LF after the final form feed, as a spooled job has it.
spooled_reference "$DAYS" >"$E2E_DIR/reference"

# The chart started; the scheduler killed while the relay holds the job,
# so that the kill lands in the middle of the listing.
start_relay hold
print_chart "$DAYS" PRINTER=chart CUPS_SERVER="$relayed_server"
send_keys Enter
wait_until_held
kill -KILL "$SPOOLER_PID"
wait "$SPOOLER_PID" 2>/dev/null
SPOOLER_PID=
wait_for messages_shown 1 || fail "no operator message after the scheduler died"
screen_has "Do you want another chart" && fail "the chart ended although the scheduler died in its middle"

# Still down: the message again.
type_text "R"
send_keys Enter
wait_for messages_shown 2 || fail "no second operator message while the scheduler is down"

# Back (its queue kept, the job it was receiving lost): Enter prints the
# listing whole, and no further message comes.
start_spooler || fail "the private cupsd did not start again"
send_keys Enter
expect_whole_listing_in_one_job "after the scheduler came back"

echo "PASS"
