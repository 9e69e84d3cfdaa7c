#!/usr/bin/env bash
# Two printed charts in one run of the shipped binary, against a private
# cupsd: what the first listing held back at its end (the line end after its
# form feed, and on a queue with a driver the form feed too) stays out of
# the second, so that the two charts are two equal jobs, on a raw queue and
# on a queue whose driver sets text into pages.
# Usage: bash spooler_two_charts_test.sh path/to/tripulsarium (as root)
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
# shellcheck source=private_spooler.sh
source "$(dirname "$0")/private_spooler.sh"
binary=$(realpath "$1")
need_text_pages
start_spooler_or_skip
add_capture_queue raw || fail "lpadmin could not add the raw queue"
add_text_queue text || fail "lpadmin could not add the text queue"
# The keys of one printed chart of 40 days (the title's space bar only once).
chart_keys='3,5,1989\n1,12,1988\n40\na\n2\n\n'

# two_charts QUEUE: the program, its keys through a pipe, prints the chart
# twice on QUEUE, and the queue prints both jobs.
two_charts() {
    printf " ${chart_keys}y${chart_keys}n" | PRINTER=$1 "$binary" >/dev/null 2>"$E2E_DIR/err" ||
        fail "the two charts on $1 failed: $(cat "$E2E_DIR/err")"
    wait_for_jobs_done
    [ "$(wc -l <"$SPOOLER_DIR/$1.out.titles")" = 2 ] || fail "the two charts on $1 were not two jobs"
}

# The raw queue prints the bytes it was given: the listing option 2 sends a
# file less its final CR LF, twice.
printf " ${chart_keys}n" | "$binary" --printer="$E2E_DIR/file-40" >/dev/null 2>&1 || fail "the program's option 2 failed"
head -c -2 "$E2E_DIR/file-40" >"$E2E_DIR/reference"
cat "$E2E_DIR/reference" "$E2E_DIR/reference" >"$E2E_DIR/reference-twice"
two_charts raw
cmp "$E2E_DIR/reference-twice" "$SPOOLER_DIR/raw.out" || fail "the two jobs on the raw queue are not the listing twice"

# The text queue prints a PDF a job, one after the other into its file:
# each is the same pages with the same text.
two_charts text
python3 - "$SPOOLER_DIR/text.out" "$E2E_DIR/job" <<'PY' || fail "the text queue did not print two PDF files"
import sys
data = open(sys.argv[1], "rb").read()
parts = [b"%PDF-" + part for part in data.split(b"%PDF-")[1:]]
if len(parts) != 2:
    sys.exit(1)
for number, part in enumerate(parts, 1):
    open(f"{sys.argv[2]}-{number}.pdf", "wb").write(part)
PY
for job in 1 2; do
    pdfinfo "$E2E_DIR/job-$job.pdf" | sed -n 's/^Pages: *//p' >"$E2E_DIR/pages-$job"
    pdftotext -layout "$E2E_DIR/job-$job.pdf" "$E2E_DIR/text-$job"
done
[ "$(cat "$E2E_DIR/pages-1")" = 1 ] || fail "the first chart on the text queue took $(cat "$E2E_DIR/pages-1") pages, not 1"
cmp "$E2E_DIR/pages-1" "$E2E_DIR/pages-2" ||
    fail "the second chart took $(cat "$E2E_DIR/pages-2") pages, the first $(cat "$E2E_DIR/pages-1")"
cmp "$E2E_DIR/text-1" "$E2E_DIR/text-2" || fail "the second chart on the text queue is not the first"
# Its font maps no glyph back to text, so only the lines are counted: the
# page holds as many with text as the listing.
wanted=$(tr -d '\r' <"$E2E_DIR/file-40" | sed '$d' | grep -c '[^[:space:]]')
[ "$(grep -c '[^[:space:]]' "$E2E_DIR/text-1")" = "$wanted" ] || fail "the first chart's page does not hold its $wanted lines"
echo "PASS"
