#!/usr/bin/env bash
# The printer chart on a queue whose driver sets text into pages: a private
# cupsd with a queue that turns text/plain into PDF (US Letter, 60 lines a
# page) and captures the PDF. The chart must come out on as many pages as its
# listing's lines fill, each page holding its share of the listing, and the
# final form feed must not add a blank page, not even after a page that the
# listing fills to its last line.
# Usage: bash spooler_text_pages_test.sh path/to/tripulsarium (as root)
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
# shellcheck source=private_spooler.sh
source "$(dirname "$0")/private_spooler.sh"
binary=$(realpath "$1")
need_text_pages
start_spooler_or_skip
add_text_queue text || fail "lpadmin could not add the text queue"
captured=$SPOOLER_DIR/text.out
BIRTH=1,12,1988

# The lines the chart's listing prints before its final form feed, for the
# file listing $1 (a file target keeps every byte).
listing_lines() { tr -d '\r' <"$1" | sed '$d'; }

# lines_with_text: how many of the lines on standard input are not blank.
lines_with_text() { grep -c '[^[:space:]]'; }

# expect_pages DAYS: the chart of DAYS days printed on the text queue takes
# the pages its listing fills at the queue's lines a page, and each page
# holds as many lines with text as the listing's share of that page.
expect_pages() {
    local days=$1 file=$E2E_DIR/file-$1 pdf=$E2E_DIR/pages-$1.pdf
    print_chart "$days" TRIPULSARIUM_PRINTER="$file"
    send_keys Enter
    finish_run
    rm -f "$captured"
    print_chart "$days" PRINTER=text
    send_keys Enter
    finish_run
    wait_for_jobs_done
    wait_for captured_exists || fail "the text queue printed nothing for $days days"
    mv "$captured" "$pdf"

    local lines expected pages page first shown wanted
    lines=$(listing_lines "$file" | wc -l)
    expected=$(((lines + TEXT_QUEUE_LINES_PER_PAGE - 1) / TEXT_QUEUE_LINES_PER_PAGE))
    pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
    [ "$pages" = "$expected" ] ||
        fail "the $days-day chart ($lines lines) came out on ${pages:-no} pages, not $expected"
    for ((page = 1; page <= pages; page++)); do
        first=$(((page - 1) * TEXT_QUEUE_LINES_PER_PAGE + 1))
        wanted=$(listing_lines "$file" | tail -n "+$first" | head -n "$TEXT_QUEUE_LINES_PER_PAGE" | lines_with_text)
        shown=$(pdftotext -layout -f "$page" -l "$page" "$pdf" - | lines_with_text)
        [ "$shown" = "$wanted" ] ||
            fail "page $page of $pages of the $days-day chart has $shown lines with text, not $wanted"
    done
}

# One page (14 lines); two, the second partly filled (111 lines); and six
# (333 lines), through the birthday of January 12 1990 with its banner and
# empty line. Then pages filled exactly: one (60 lines) and two (120).
expect_pages 3
expect_pages 100
expect_pages 320
expect_pages 49
expect_pages 109

echo "PASS"
