#!/usr/bin/env bash
# A job's connection that breaks off in the middle of a long listing while
# the scheduler goes on: the program reaches the scheduler through a relay
# (socat) that is killed once the scheduler holds 100 KB of the job (of 67 MB).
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
command -v socat >/dev/null || skip "no socat"
start_capture_spooler
BIRTH=1,12,1988
DAYS=1000000
relay=$E2E_DIR/relay.sock
RELAY_PID=

start_relay() {
    socat "UNIX-LISTEN:$relay,fork" "UNIX-CONNECT:$SPOOLER_DIR/cups.sock" 2>/dev/null &
    RELAY_PID=$!
    wait_for test -S "$relay" || fail "the relay did not start"
}
# kill_relay: the relay and the connections it carries, at once.
kill_relay() {
    local children
    children=$(pgrep -P "$RELAY_PID")
    kill -KILL "$RELAY_PID" $children 2>/dev/null
    wait "$RELAY_PID" 2>/dev/null
    RELAY_PID=
    rm -f "$relay" # left behind by the killed relay
}
relay_cleanup() {
    [ -n "$RELAY_PID" ] && kill_relay
    spooler_cleanup
}
trap relay_cleanup EXIT

spooled_reference "$DAYS" >"$E2E_DIR/reference"

start_relay
print_chart "$DAYS" PRINTER=chart CUPS_SERVER="$relay"
send_keys Enter
wait_until_spooled 100k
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
