#!/usr/bin/env bash
# The printer chart through the shipped binary's real printer device: a FIFO
# stands in for /dev/usb/lp0 in a private mount namespace, drained by a
# reader. The road example's listing is checked byte for byte; a reader that
# stops makes a step time out, the operator message appears, and after Enter
# the listing goes on and ends as complete as one without the stall. The
# program is the test build whose step deadline is 3 s.
# Usage: bash printer_device_test.sh path/to/tripulsarium_short_waits (as root)
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")
here=$(realpath "$(dirname "$0")")
reference="$here/data/road_example_printer.txt"
test_printer_possible || skip "no private mount namespace for a test printer device here"

# The reference listing, checked against the printed layout: the legend, the
# header, two empty lines, the 10 day lines of March 5 to 14 1989 with the
# same symbols as the screen chart of the same request (its plot areas,
# columns 19 to 65, written here with dots for blanks), and the form feed
# line; CR LF line ends.
[ "$(wc -l <"$reference")" = 22 ] || fail "the reference listing is not 22 lines"
[ "$(grep -c $'\r$' "$reference")" = 22 ] || fail "a line of the reference does not end with CR LF"
[ "$(tail -c 3 "$reference" | od -An -c | tr -d ' ')" = '\f\r\n' ] || fail "the reference does not end with the form feed line"
mapfile -t printed < <(tr -d '\r' <"$reference")
expect_printed() { [ "${printed[$1 - 1]}" = "$2" ] || fail "printed line $1 is \"${printed[$1 - 1]}\", not \"$2\""; }
expect_printed 1 "$(repeat_text 36 ' ')SYMBOLS"
expect_printed 2 "$(repeat_text 36 ' ')-------"
expect_printed 3 "$(repeat_text 28 ' ')X... CENTER LINE"
expect_printed 4 "$(repeat_text 28 ' ')P... PHYSICAL (23-DAYS)"
expect_printed 5 "$(repeat_text 28 ' ')S... SENSITIVITY (28-DAYS)"
expect_printed 6 "$(repeat_text 28 ' ')I... INTELLECTUAL (33-DAYS)"
for line in 7 8 10 11; do expect_printed "$line" ""; done
expect_printed 9 "       DATE         (-)                  (X)                  (+)"
line=12
while read -r weekday day plot_area; do
    date_part="$weekday  Mar $day  1989 "
    expected="$date_part$(repeat_text $((18 - ${#date_part})) ' ')${plot_area//./ }"
    expected+=$(repeat_text $((65 - ${#expected})) ' ')
    expect_printed "$line" "$expected"
    line=$((line + 1))
done <<'DAYS'
Sun 5  .........I.......S...X..................P
Mon 6  .......I............SX....................P
Tue 7  .......I.............X...S................P
Wed 8  .......I.............X.......S...........P
Thu 9  .......I.............X..........S......P
Fri 10 ........I............X..............P
Sat 11 ..........I..........X..........P......S
Sun 12 ............I........X.....P.............S
Mon 13 ...............I.....XP...................S
Tue 14 .................PI..X.....................S
DAYS
expect_printed 22 $'\f'

# start_printer: a FIFO as the printer device, held open here so that neither
# the reader's open nor the program's ever blocks, and a reader that drains it
# into $E2E_DIR/received. The reader is stopped to stall the printer, so it
# runs in a session of its own: a stopped member of a process group that
# becomes orphaned (ctest's, when its parent goes) gets SIGHUP and dies.
start_printer() {
    rm -f "$E2E_DIR/printer" "$E2E_DIR/received"
    mkfifo "$E2E_DIR/printer"
    exec 3<>"$E2E_DIR/printer"
    setsid cat "$E2E_DIR/printer" >"$E2E_DIR/received" 3>&- &
    drain=$!
}
# A test that fails leaves no reader behind, stopped or not.
end_drain() {
    if [ -n "${drain:-}" ]; then
        kill -CONT "$drain" 2>/dev/null
        kill "$drain" 2>/dev/null
    fi
    e2e_cleanup
}
trap end_drain EXIT
drain_gone() { ! kill -0 "$drain" 2>/dev/null; }
# stop_printer: once the program has closed the device, the reader sees the
# end of the listing.
stop_printer() {
    exec 3>&-
    wait_for drain_gone || fail "the reader of the printer device did not see the end"
}

# print_chart DAYS: from the title to the printer readiness box, with the
# program on the test printer device.
print_chart() {
    start_program unshare "-m sh $here/with_test_printer.sh $E2E_DIR/printer $binary" 3>&-
    start_chart 3,5,1989 1,12,1988 "$1" a 2
}

# finish_listing: finish_run, then the reader sees the listing's end.
finish_listing() {
    finish_run
    stop_printer
}

# The road example, printed: the device receives the reference byte for byte.
start_printer
print_chart 10
send_keys Enter
finish_listing
cmp "$reference" "$E2E_DIR/received" || fail "the printed listing differs from the reference"

# A long listing printed without a stall, for comparison.
start_printer
print_chart 2000
send_keys Enter
finish_listing
mv "$E2E_DIR/received" "$E2E_DIR/unstalled"
[ "$(grep -c '1989\|1990\|1991\|1992\|1993\|1994' "$E2E_DIR/unstalled")" -ge 2000 ] ||
    fail "the long listing lacks day lines"

# The same listing while the reader stops: once the pipe is full, a step
# waits out the device's deadline and the operator message appears where the
# cursor stood on the cleared screen. After the reader goes on and Enter, the
# listing ends complete, with no step lost or doubled.
start_printer
print_chart 2000
kill -STOP "$drain"
send_keys Enter
E2E_TIMEOUT=60 wait_for_text "DEVICE NOT READY. FIX AND PRESS ENTER."
expect_row 1 "DEVICE NOT READY. FIX AND PRESS ENTER."
expect_only_rows 1
wait_for_cursor 1 39
kill -CONT "$drain"
send_keys Enter
finish_listing
cmp "$E2E_DIR/unstalled" "$E2E_DIR/received" || fail "the listing after the stall differs from the one without it"
echo "PASS"
