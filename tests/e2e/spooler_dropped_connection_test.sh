#!/usr/bin/env bash
# A job's connection that breaks off in the middle of a long listing while
# the scheduler goes on: the program reaches the scheduler through a relay
# that holds the job once it has carried a megabyte of it (of 13), and is
# killed then.
# The scheduler keeps the job waiting with nothing of its document; the
# operator message comes at once and again while the relay is down; once it
# is back, Enter cancels the waiting job and a new one prints the listing
# whole, and the queue is left empty.
# Usage: bash spooler_dropped_connection_test.sh path/to/tripulsarium (as root)
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
# shellcheck source=private_spooler.sh
source "$(dirname "$0")/private_spooler.sh"
binary=$(realpath "$1")
start_capture_spooler
BIRTH=1,12,1988
DAYS=200000

spooled_reference "$DAYS" >"$E2E_DIR/reference"

start_relay hold
print_chart "$DAYS" PRINTER=chart CUPS_SERVER="$relay"
send_keys Enter
wait_until_held
kill_relay
wait_for messages_shown 1 || fail "no operator message after the connection broke"
screen_has "Do you want another chart" && fail "the chart ended although its connection broke in its middle"
type_text "R"
send_keys Enter
wait_for messages_shown 2 || fail "no second operator message while the scheduler cannot be reached"

start_relay
send_keys Enter
expect_whole_listing_in_one_job "after the connection came back"
[ "$(lpstat -W completed -o chart | grep -c "^chart-")" = 2 ] ||
    fail "the broken job and the new one are not both over: $(lpstat -W all -o chart)"

echo "PASS"
