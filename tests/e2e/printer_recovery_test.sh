#!/usr/bin/env bash
# The printer chart through the shipped binary's real printer device after a
# stall anywhere in a line: a pty stands in for /dev/usb/lp0 in a private
# mount namespace, and its reader stops after a given number of bytes, so
# that the kernel's buffer fills and a write is refused wherever that falls.
# After the operator message the reader goes on and Enter is pressed; the
# listing must then be the clean one, or the clean one with exactly the
# failed step's accepted part repeated (listing_check, from the layout).
# Each stall waits out the step deadline (3 s in the test build of the
# program that this test runs), so the build runs one test per stall
# place, side by side.
# Usage: bash printer_recovery_test.sh path/to/tripulsarium_short_waits STOP... (as root),
# with PTY_PRINTER and LISTING_CHECK naming the helper programs; each STOP is
# the number of bytes after which the reader stalls.
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")
shift
(($#)) || fail "no stall place given"
here=$(realpath "$(dirname "$0")")
test_printer_possible || skip "no private mount namespace for a test printer device here"
[ -x "${PTY_PRINTER:-}" ] && [ -x "${LISTING_CHECK:-}" ] || fail "PTY_PRINTER and LISTING_CHECK must name the helpers"

reader=
end_reader() {
    [ -n "$reader" ] && kill "$reader" 2>/dev/null
    e2e_cleanup
}
trap end_reader EXIT
reader_gone() { ! kill -0 "$reader" 2>/dev/null; }
name_known() { [ -s "$E2E_DIR/pty.name" ]; }

# print_listing STOP: the 1000-day chart of all cycles on the pty printer
# whose reader stops after STOP bytes (0: never) into $E2E_DIR/received.
print_listing() {
    local stop=$1
    rm -f "$E2E_DIR/pty.name" "$E2E_DIR/go_on" "$E2E_DIR/received"
    setsid "$PTY_PRINTER" "$E2E_DIR/pty.name" "$E2E_DIR/received" "$stop" "$E2E_DIR/go_on" &
    reader=$!
    wait_for name_known || fail "the pty printer did not start"
    start_program unshare "-m sh $here/with_test_printer.sh $(cat "$E2E_DIR/pty.name") $binary"
    start_chart 3,5,1989 1,12,1988 1000 a 2
    send_keys Enter
    if [ "$stop" -gt 0 ]; then
        E2E_TIMEOUT=60 wait_for_text "DEVICE NOT READY. FIX AND PRESS ENTER."
        touch "$E2E_DIR/go_on"
        send_keys Enter
    fi
    finish_run
    wait_for reader_gone || fail "the pty printer did not see the end of the listing"
    wait "$reader" || fail "the pty printer failed"
    reader=
}

print_listing 0
mv "$E2E_DIR/received" "$E2E_DIR/clean"
[ "$(tr -d '\r' <"$E2E_DIR/clean" | grep -cE '^(Sun|Mon|Tue|Wed|Thu|Fri|Sat)  ')" = 1000 ] ||
    fail "the clean listing does not hold 1000 day lines"
for stop in "$@"; do
    print_listing "$stop"
    outcome=$("$LISTING_CHECK" "$E2E_DIR/clean" "$E2E_DIR/received") ||
        fail "the listing with the reader stopped after $stop bytes is not the clean one with one step repeated"
    echo "reader stopped after $stop bytes: $outcome"
done
echo "PASS"
