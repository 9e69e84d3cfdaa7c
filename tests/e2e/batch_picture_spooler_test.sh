#!/usr/bin/env bash
# --chart --format=pdf --printer with a spooler destination, against a
# private cupsd: the PDF is one job of its own, application/pdf, the same
# bytes as the PDF on standard output, and nothing comes on standard
# output. An unknown destination ends it with the error's message and
# status, no job made; a stopped queue takes no job either; nor does a
# Ctrl+C while the PDF is drawn, and one while it is sent leaves the queue
# empty; a job cancelled from outside is told. Pictures other
# than the PDF, a device or file target, and -o beside --printer are
# refused.
# Usage: bash batch_picture_spooler_test.sh path/to/tripulsarium (as root)
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
# shellcheck source=private_spooler.sh
source "$(dirname "$0")/private_spooler.sh"
binary=$(realpath "$1")
command -v pdfinfo >/dev/null && command -v pdftotext >/dev/null || skip "poppler-utils is not installed"
start_capture_spooler
chart=(--chart --start=3,5,1989 --birth=1,12,1988 --days=365 --format=pdf)
export PAPERSIZE=a4

"$binary" "${chart[@]}" >"$E2E_DIR/reference.pdf" || fail "the pdf on standard output failed"
"$binary" "${chart[@]}" --printer=chart >"$E2E_DIR/out" 2>"$E2E_DIR/err"
status=$?
[ "$status" = 0 ] || fail "the printed pdf exits $status: $(cat "$E2E_DIR/err")"
[ -s "$E2E_DIR/out" ] && fail "the printed pdf writes on standard output"
[ -s "$E2E_DIR/err" ] && fail "the printed pdf says $(cat "$E2E_DIR/err")"
wait_for_jobs_done
wait_for captured_exists || fail "the queue printed nothing"
[ "$(wc -l <"$SPOOLER_DIR/chart.out.titles")" = 1 ] || fail "the pdf was not one job"
[ "$(cat "$SPOOLER_DIR/chart.out.types")" = application/pdf ] ||
    fail "the job's document is $(cat "$SPOOLER_DIR/chart.out.types"), not application/pdf"
[ "$(cat "$SPOOLER_DIR/chart.out.titles")" = "Biorhythm chart" ] ||
    fail "the job's title is $(cat "$SPOOLER_DIR/chart.out.titles")"
# The same document, but for the time stamp cairo writes into it.
pdfinfo "$captured" | grep -qx 'Pages: *13' || fail "the printed pdf: $(pdfinfo "$captured" 2>&1)"
pdftotext "$captured" - | grep -q "March 5, 1989 to March 4, 1990" || fail "the printed pdf lacks its title"
cmp -s <(grep -av CreationDate "$captured") <(grep -av CreationDate "$E2E_DIR/reference.pdf") ||
    fail "the printed pdf differs from the one on standard output"

# A stopped queue and an unknown destination: the error and its status, no job.
cupsdisable chart || fail "cupsdisable failed"
rm -f "$captured" "$SPOOLER_DIR/chart.out.titles"
"$binary" "${chart[@]}" --printer=chart >"$E2E_DIR/out" 2>"$E2E_DIR/err"
status=$?
[ "$status" = 24 ] || fail "a stopped queue exits $status: $(cat "$E2E_DIR/err")"
[ "$(cat "$E2E_DIR/err")" = "tripulsarium: printing on 'chart': Device timeout" ] ||
    fail "a stopped queue says $(cat "$E2E_DIR/err")"
[ -z "$(lpstat -o chart 2>/dev/null)" ] || fail "a job waits on the stopped queue: $(lpstat -o chart)"
cupsenable chart || fail "cupsenable failed"
"$binary" "${chart[@]}" --printer=nowhere >"$E2E_DIR/out" 2>"$E2E_DIR/err"
status=$?
[ "$status" = 68 ] || fail "an unknown destination exits $status: $(cat "$E2E_DIR/err")"
grep -qx "tripulsarium: printing on 'nowhere': Device unavailable" "$E2E_DIR/err" ||
    fail "an unknown destination says $(cat "$E2E_DIR/err")"
[ -s "$E2E_DIR/out" ] && fail "an unknown destination writes on standard output"

# Ctrl+C while a hundred years of PDF are drawn: the program ends by the
# signal, and no job, or half a document, reaches the queue.
rm -f "$captured" "$SPOOLER_DIR/chart.out.titles"
"$binary" --chart --start=3,5,1989 --birth=1,12,1988 --days=36600 --format=pdf --printer=chart \
    >"$E2E_DIR/out" 2>"$E2E_DIR/err" &
pid=$!
sleep 1
kill -INT "$pid"
wait "$pid"
status=$?
[ "$status" = 130 ] || fail "Ctrl+C while the pdf is drawn exits $status: $(cat "$E2E_DIR/err")"
wait_for_jobs_done
[ -e "$SPOOLER_DIR/chart.out.titles" ] && fail "a job was printed after Ctrl+C"

# Ctrl+C while the PDF is sent: the program ends by the signal, its job
# cancelled, and the queue is left empty. For the signal to land in the
# middle of the sending (of 16 MB, fast), the relay holds the document after
# its first megabyte, the program is stopped, the relay goes on, and the
# signal comes while the program is stopped: its write goes on once it is
# continued, and the signal is seen between two blocks.
# (Job control on, so that the program in the background takes SIGINT
# instead of ignoring it.)
rm -f "$captured" "$SPOOLER_DIR/chart.out.titles"
start_relay hold
set -m
CUPS_SERVER=$relayed_server "$binary" --chart --start=3,5,1989 --birth=1,12,1988 --days=36600 --format=pdf \
    --printer=chart >"$E2E_DIR/out" 2>"$E2E_DIR/err" &
pid=$!
set +m
E2E_TIMEOUT=60 wait_until_held
kill -STOP "$pid"
wait_for is_stopped "$pid" || fail "the program did not stop"
release_relay
kill -INT "$pid"
kill -CONT "$pid"
wait "$pid"
status=$?
[ "$status" = 130 ] || fail "Ctrl+C while the pdf is sent exits $status: $(cat "$E2E_DIR/err")"
wait_for_jobs_done
[ -e "$SPOOLER_DIR/chart.out.titles" ] && fail "a job was printed after Ctrl+C while the pdf was sent"

# The job cancelled from outside while the PDF is sent (the program stopped
# while the relay holds the document, cancel, and the relay and the program
# go on): the scheduler lets the document finish, but the chart says the job
# was cancelled, with status 25.
rm -f "$captured" "$SPOOLER_DIR/chart.out.titles"
start_relay hold
CUPS_SERVER=$relayed_server "$binary" --chart --start=3,5,1989 --birth=1,12,1988 --days=36600 --format=pdf \
    --printer=chart >"$E2E_DIR/out" 2>"$E2E_DIR/err" &
pid=$!
E2E_TIMEOUT=60 wait_until_held
kill -STOP "$pid"
wait_for is_stopped "$pid" || fail "the program did not stop"
cancel "$(lpstat -o chart | awk '{ print $1; exit }')" || fail "cancel failed"
release_relay
kill -CONT "$pid"
wait "$pid"
status=$?
[ "$status" = 25 ] || fail "a pdf job cancelled while it is sent exits $status: $(cat "$E2E_DIR/err")"
[ "$(cat "$E2E_DIR/err")" = "tripulsarium: printing on 'chart': the job was cancelled" ] ||
    fail "a pdf job cancelled while it is sent says $(cat "$E2E_DIR/err")"
wait_for_jobs_done
[ -e "$SPOOLER_DIR/chart.out.titles" ] && fail "the cancelled pdf job was printed"

# What --printer does not take with a picture: status 2, one line.
refused() {
    "$binary" "$@" >"$E2E_DIR/out" 2>"$E2E_DIR/err"
    status=$?
    [ "$status" = 2 ] || fail "'$*' exits $status"
    [ -s "$E2E_DIR/out" ] && fail "'$*' writes on standard output"
    return 0
}
refused "${chart[@]}" --printer="$E2E_DIR/listing"
grep -q "needs a spooler destination" "$E2E_DIR/err" || fail "a pdf for a file says $(cat "$E2E_DIR/err")"
[ -e "$E2E_DIR/listing" ] && fail "a pdf for a file made the file"
refused --chart --start=3,5,1989 --birth=1,12,1988 --format=png --printer=chart
grep -q "prints the text and pdf formats only" "$E2E_DIR/err" || fail "a png for the printer says $(cat "$E2E_DIR/err")"
refused "${chart[@]}" --printer=chart -o "$E2E_DIR/chart.pdf"
grep -q "cannot both be given" "$E2E_DIR/err" || fail "-o with --printer says $(cat "$E2E_DIR/err")"
wait_for_jobs_done
[ -s "$captured" ] && fail "a refused line printed something"
exit 0
