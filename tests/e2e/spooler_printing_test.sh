#!/usr/bin/env bash
# The printer chart through a real print spooler: a private cupsd with a raw
# queue that captures what it prints. The shipped binary, told the queue by
# PRINTER, must hand the spooler the same bytes as a file target gets for
# the same request, but for the CR LF after the final form feed.
# Usage: bash spooler_printing_test.sh path/to/tripulsarium (as root)
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
# shellcheck source=private_spooler.sh
source "$(dirname "$0")/private_spooler.sh"
binary=$(realpath "$1")
start_capture_spooler

# spooled_listing DAYS: the chart of DAYS days printed on the queue; the
# bytes the queue printed end up in $E2E_DIR/spooled-DAYS.
spooled_listing() {
    rm -f "$captured" "$captured.titles"
    print_chart "$1" PRINTER=chart
    send_keys Enter
    finish_run
    wait_for_jobs_done
    wait_for captured_exists || fail "the queue printed nothing"
    mv "$captured" "$E2E_DIR/spooled-$1"
}

# file_listing DAYS: the same chart into a file named as the printer.
file_listing() {
    print_chart "$1" TRIPULSARIUM_PRINTER="$E2E_DIR/file-$1"
    send_keys Enter
    finish_run
}

# expect_same_but_final_line_end DAYS: the spooled listing is the file's
# without its last two bytes, and those are the CR LF after the form feed.
expect_same_but_final_line_end() {
    local file=$E2E_DIR/file-$1 spooled=$E2E_DIR/spooled-$1
    [ "$(tail -c 3 "$file" | od -An -c | tr -d ' ')" = '\f\r\n' ] || fail "the file listing does not end with the form feed line"
    [ "$(tail -c 1 "$spooled" | od -An -c | tr -d ' ')" = '\f' ] || fail "the spooled listing does not end with the form feed"
    [ $(($(stat -c %s "$file") - 2)) = "$(stat -c %s "$spooled")" ] || fail "the spooled listing is not two bytes shorter than the file's"
    cmp -n "$(stat -c %s "$spooled")" "$file" "$spooled" || fail "the spooled listing differs from the file's"
}

# A 3-day chart, titled with its start date.
BIRTH=1,12,1988
spooled_listing 3
file_listing 3
expect_same_but_final_line_end 3
[ "$(cat "$captured.titles")" = "Biorhythm chart 3/5/1989" ] || fail "the job is titled \"$(cat "$captured.titles")\""

# A 400-day chart through a birthday (January 12 1990), with its banner.
spooled_listing 400
file_listing 400
expect_same_but_final_line_end 400
grep -q -- "--- HAPPY  2  BIRTHDAY ---" "$E2E_DIR/spooled-400" || fail "the 400-day listing has no birthday banner"

echo "PASS"
