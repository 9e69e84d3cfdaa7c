# shellcheck shell=bash
# A print spooler of the test's own: cupsd with its configuration, spool and
# state folders under the test's temp dir, listening only on a Unix socket
# there (CUPS_SERVER points at it), with raw queues whose backend, a script
# of the test's own, appends every job it prints to a file.
#
#   source "$(dirname "$0")/support.sh"
#   source "$(dirname "$0")/private_spooler.sh"
#   start_capture_spooler            # queue "chart", printing into $captured
#   (or: need_spooler; start_spooler_or_skip; add_text_queue text)
#   print_chart 30 PRINTER=chart; send_keys Enter; finish_run
#   ...; wait_for_jobs_done; stop_spooler (also done when the test exits)

SPOOLER_DIR=$E2E_DIR/spooler
SPOOLER_PID=

spooler_possible() {
    [ "$(id -u)" = 0 ] && [ -x /usr/sbin/cupsd ] && command -v lpadmin >/dev/null &&
        command -v lpstat >/dev/null
}

# need_spooler: the test is skipped where no private cupsd can run.
need_spooler() { spooler_possible || skip "no cupsd and lpadmin (cups-daemon, cups-client) or not root"; }

spooler_answers() { lpstat -r 2>/dev/null | grep -q "is running"; }

# start_spooler: the private cupsd, answering on its socket; fails (status 1)
# when it does not start.
start_spooler() {
    mkdir -p "$SPOOLER_DIR"/{conf,spool/tmp,cache,state,log,bin/backend,bin/daemon}
    chmod 755 "$E2E_DIR" "$SPOOLER_DIR"
    ln -sf /usr/lib/cups/daemon/cups-exec "$SPOOLER_DIR/bin/daemon/cups-exec"
    # The system's filters, for the queues that format text (raw queues use none).
    [ -d /usr/lib/cups/filter ] && ln -sfn /usr/lib/cups/filter "$SPOOLER_DIR/bin/filter"
    # Mode 0700: the spooler runs it as root, so it may write in the temp dir.
    cat >"$SPOOLER_DIR/bin/backend/capture" <<'BACKEND'
#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct capture "Unknown" "Capture to a file"'; exit 0; fi
out=${DEVICE_URI#capture:}
printf '%s\n' "$3" >>"$out.titles"
printf '%s\n' "$5" >>"$out.options"
printf '%s\n' "$CONTENT_TYPE" >>"$out.types"
if [ -n "$6" ]; then cat "$6" >>"$out"; else cat >>"$out"; fi
BACKEND
    chmod 700 "$SPOOLER_DIR/bin/backend/capture"
    cat >"$SPOOLER_DIR/conf/cupsd.conf" <<CONF
Listen $SPOOLER_DIR/cups.sock
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
# Printed jobs leave no spool files behind (the long charts are large).
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat >"$SPOOLER_DIR/conf/cups-files.conf" <<CONF
ServerRoot $SPOOLER_DIR/conf
RequestRoot $SPOOLER_DIR/spool
TempDir $SPOOLER_DIR/spool/tmp
CacheDir $SPOOLER_DIR/cache
StateDir $SPOOLER_DIR/state
ServerBin $SPOOLER_DIR/bin
DataDir /usr/share/cups
ErrorLog $SPOOLER_DIR/log/error_log
AccessLog $SPOOLER_DIR/log/access_log
PageLog $SPOOLER_DIR/log/page_log
FileDevice Yes
Sandboxing Relaxed
CONF
    export CUPS_SERVER=$SPOOLER_DIR/cups.sock
    # No user or system lpoptions and no other server's settings reach the run.
    export HOME=$SPOOLER_DIR CUPS_DATADIR=/usr/share/cups
    unset PRINTER LPDEST TRIPULSARIUM_PRINTER
    /usr/sbin/cupsd -f -c "$SPOOLER_DIR/conf/cupsd.conf" -s "$SPOOLER_DIR/conf/cups-files.conf" \
        >"$SPOOLER_DIR/log/cupsd.out" 2>&1 &
    SPOOLER_PID=$!
    wait_for spooler_answers
}

# start_spooler_or_skip: start_spooler, the test skipped when cupsd does not
# start here, with the last lines it wrote.
start_spooler_or_skip() {
    start_spooler || skip "the private cupsd did not start: $(tail -n 3 "$SPOOLER_DIR/log/cupsd.out" 2>/dev/null)"
}

stop_spooler() {
    if [ -n "$SPOOLER_PID" ]; then
        kill -CONT "$SPOOLER_PID" 2>/dev/null # a test may have stopped it
        kill "$SPOOLER_PID" 2>/dev/null
        wait "$SPOOLER_PID" 2>/dev/null
        SPOOLER_PID=
    fi
}

# The spooler goes when the test ends, whatever the way.
spooler_cleanup() {
    [ -n "$RELAY_PID" ] && kill_relay
    stop_spooler
    e2e_cleanup
}
trap spooler_cleanup EXIT

# add_capture_queue NAME: a raw queue, enabled and accepting, that prints
# into $SPOOLER_DIR/NAME.out (and the title of each job it prints into
# $SPOOLER_DIR/NAME.out.titles, its options as the scheduler hands them to
# the backend, name=value words, into $SPOOLER_DIR/NAME.out.options, its
# document's MIME type into $SPOOLER_DIR/NAME.out.types).
add_capture_queue() {
    lpadmin -p "$1" -E -v "capture:$SPOOLER_DIR/$1.out" -m raw 2>/dev/null
}

# $captured: the file the test's queue prints into; captured_exists: it
# holds what was printed.
captured=
captured_exists() { [ -s "$captured" ]; }

# expect_whole_listing_in_one_job WHEN: once the chart has ended and every
# job is done, the queue printed $E2E_DIR/reference byte for byte as one
# job with the chart's title; WHEN says after what, in the failures.
expect_whole_listing_in_one_job() {
    E2E_TIMEOUT=120 finish_run
    E2E_TIMEOUT=120 wait_for_jobs_done
    wait_for captured_exists || fail "the queue printed nothing $1"
    cmp "$E2E_DIR/reference" "$captured" || fail "the listing $1 differs from its reference"
    [ "$(cat "$captured.titles")" = "Biorhythm chart 3/5/1989" ] ||
        fail "the listing was printed as the jobs \"$(tr '\n' ' ' <"$captured.titles")\", not as one new job"
}

# start_capture_spooler: the private cupsd with the capture queue "chart",
# which prints into $captured; the test is skipped where cupsd cannot run.
start_capture_spooler() {
    need_spooler
    start_spooler_or_skip
    add_capture_queue chart || fail "lpadmin could not add the capture queue"
    captured=$SPOOLER_DIR/chart.out
}

# restart_spooler: the scheduler stopped in order and started again. It
# writes its queues to its files only now and then; stopped in order, it
# has written them, so that a scheduler killed or ended later finds them
# when it starts again.
restart_spooler() {
    stop_spooler
    start_spooler || fail "the private cupsd did not start again"
}

# text_filter_present: the filter that sets text/plain into PDF pages is
# installed (Debian cups-filters).
text_filter_present() { [ -x /usr/lib/cups/filter/texttopdf ]; }

# need_text_pages: the spooler, the filter that sets text into PDF pages and
# the readers of those pages (pdfinfo, pdftotext), or the test is skipped.
need_text_pages() {
    need_spooler
    text_filter_present || skip "no text to PDF filter (cups-filters)"
    if ! command -v pdfinfo >/dev/null || ! command -v pdftotext >/dev/null; then
        skip "no pdfinfo and pdftotext (poppler-utils)"
    fi
}

# add_text_queue NAME: a queue, enabled and accepting, whose driver sets the
# text into PDF pages, US Letter with half-inch margins (720 points of
# height, at the filter's 6 lines per inch 60 lines a page), and prints the
# PDF into $SPOOLER_DIR/NAME.out.
TEXT_QUEUE_LINES_PER_PAGE=60
add_text_queue() {
    cat >"$SPOOLER_DIR/text-to-pdf.ppd" <<'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TEXTPDF.PPD"
*Manufacturer: "Test"
*Product: "(Text pages)"
*ModelName: "Text pages to a file"
*ShortNickName: "Text pages to a file"
*NickName: "Text pages to a file"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Page Region: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/US Letter: "36 36 576 756"
*DefaultPaperDimension: Letter
*PaperDimension Letter/US Letter: "612 792"
PPD
    lpadmin -p "$1" -E -v "capture:$SPOOLER_DIR/$1.out" -P "$SPOOLER_DIR/text-to-pdf.ppd" \
        -o lpi-default=6 -o cpi-default=10 2>/dev/null
}

no_jobs_left() { [ -z "$(lpstat -o 2>/dev/null)" ]; }
# job_in_queue: a job of the queue "chart" is not done yet.
job_in_queue() { lpstat -o chart 2>/dev/null | grep -q .; }

# messages_shown N: the screen shows the printer's operator message N times.
messages_shown() { [ "$(screen_text | grep -c "DEVICE NOT READY. FIX AND PRESS ENTER.")" = "$1" ]; }

# spooled_reference DAYS: the listing of the chart of DAYS days from
# 3,5,1989 for the birth date $BIRTH (binary $binary) as a spooler job holds
# it: the batch chart's text made into the printer's bytes, ending with the
# form feed, the CR LF after it left out.
spooled_reference() {
    "$binary" --chart --start=3,5,1989 --birth="$BIRTH" --days="$1" --cycles=A --format=text | sed 's/$/\r/'
    printf '\f'
}

# wait_until_spooled [SIZE]: until the spooler holds more than SIZE (a find
# -size, default 1M) of a document (the test fails after E2E_TIMEOUT),
# looked for without a pause: a listing goes fast.
wait_until_spooled() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until [ -n "$(find "$SPOOLER_DIR/spool" -type f -size "+${1:-1M}" 2>/dev/null)" ]; do
        [ "$SECONDS" -ge "$deadline" ] && fail "the chart did not reach the spooler"
    done
    return 0
}

# A job broken off in its middle: a listing goes too fast for a fault to be
# sure to land in it, so the program reaches the scheduler through a relay
# (spool_relay.py) that stops taking the job once it has carried
# RELAY_HOLD_BYTES of it (of the 13 MB of a 200,000-day listing): the
# program's write blocks, with the start of the job spooled, until the test
# has made its fault and lets the relay go on. The program is given
# $relayed_server, the relay's socket until the relay holds a job and the
# scheduler's own after, so that the rest of the run meets the scheduler as
# it is; a test that breaks the relay itself gives the program $relay.
#
#   start_relay hold; print_chart 200000 PRINTER=chart CUPS_SERVER="$relayed_server"
#   send_keys Enter; wait_until_held; kill -STOP "$SPOOLER_PID"; release_relay
relay=$E2E_DIR/relay.sock
relayed_server=$E2E_DIR/server.sock
RELAY_HOLD_BYTES=1000000
RELAY_PID=

# start_relay [hold]: the relay on $relay (ended first if one runs), and
# $relayed_server leading to it; with "hold" it holds the first job that
# passes RELAY_HOLD_BYTES.
start_relay() {
    [ -n "$RELAY_PID" ] && kill_relay
    rm -f "$relay" "$relay.held"
    python3 "$(dirname "${BASH_SOURCE[0]}")/spool_relay.py" "$relay" "$SPOOLER_DIR/cups.sock" \
        ${1:+"$RELAY_HOLD_BYTES"} &
    RELAY_PID=$!
    ln -sfn "$relay" "$relayed_server"
    wait_for test -S "$relay" || fail "the relay did not start"
}

# wait_until_held: the relay holds the program's job, and the spooler has
# more than 100 KB of it; from now on the program's new connections go
# straight to the scheduler. The program's write gives up after the
# printer step's deadline (10 s): the fault comes at once.
relay_holds() { [ -e "$relay.held" ]; }
wait_until_held() {
    wait_for relay_holds || fail "the chart did not reach the relay"
    ln -sfn "$SPOOLER_DIR/cups.sock" "$relayed_server"
    wait_until_spooled 100k
}

# release_relay: the held job goes on through the relay.
release_relay() { kill -USR1 "$RELAY_PID"; }

# kill_relay: the relay ended at once, and with it the connections it
# carries; its socket is left behind, as a killed scheduler's is.
kill_relay() {
    kill -KILL "$RELAY_PID" 2>/dev/null
    wait "$RELAY_PID" 2>/dev/null
    RELAY_PID=
}

# is_stopped PID: the process is stopped (SIGSTOP, SIGTSTP).
is_stopped() { [ "$(awk '{ print $3 }' "/proc/$1/stat")" = T ]; }
# wait_for_jobs_done: every job has left the queues (printed or cancelled).
wait_for_jobs_done() { wait_for no_jobs_left || fail "jobs stay in the queue: $(lpstat -o)"; }

# print_chart DAYS [ENV...]: the program (binary $binary) from the title to
# the printer readiness box, for the chart of DAYS days from 3,5,1989 for the
# birth date $BIRTH, with the variables ENV in its environment. With
# WITHOUT_DEVICES set, in a private mount namespace without printer devices.
print_chart() {
    local days=$1
    shift
    if [ -n "${WITHOUT_DEVICES:-}" ]; then
        start_program unshare "-m sh $(realpath "$(dirname "${BASH_SOURCE[0]}")")/with_test_printer.sh - env $* $binary"
    else
        start_program env "$* $binary"
    fi
    start_chart 3,5,1989 "$BIRTH" "$days" a 2
}
