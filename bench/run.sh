#!/usr/bin/env bash
# Builds what the benchmarks need and runs them all. Every ratio compares the
# program with a baseline started the same way and measured in the same run,
# in pairs run alternately (the order swapped from pair to pair), since
# machines are noisy; each row shows the medians of both sides and the median,
# least and largest ratio of the pairs.
#   start-up      redirected: the title and out by Ctrl+C, against cat of that
#                 run's transcript (and /bin/true); on a pty: exec to the title
#                 drawn, against cat of the title's bytes into the same pty
#   idle          CPU used while the program waits at the title, the chart
#                 dialog's prompt, "Press RETURN to continue" and an operator
#                 message (aim: 0 ms each)
#   screen chart  a 20,000-day chart in an 80 x 25 pty that is drained at
#                 once, from the key "1" to "Press RETURN to continue" shown,
#                 against cat of the same page started by the same key; the
#                 bytes sent against the page's; the whole run of the same
#                 chart in an 80 x 25 tmux pane against cat of the page there
#   transcripts   charts of 365, 200,000 and 1,000,000 days to /dev/null,
#                 against cat of their transcripts; peak memory 1,000,000
#                 against 365 days
#   batch         batch charts of 1,000,000 days of all cycles (--chart) as
#                 CSV, JSON and text to /dev/null, against cat of each output
#   printer       a 20,000-day printer chart as LPT1 into a drained FIFO,
#                 against cat of the same listing into it; write calls per
#                 day line
#   printer stall Ctrl+C to the Break report on the screen while a write waits
#                 for a FIFO nobody reads (aim: under 100 ms)
#   picture       a 365-day PNG, SVG and PDF against gnuplot's pngcairo, svg
#                 and pdfcairo terminals drawing the same curves from the CSV
#                 (gnuplot installed here for it, as root), and the SVG's
#                 bytes against gnuplot's; peak memory of a 4000 x 4000 PNG
#                 of 4000 days against its image's bytes and 16 MB; peak
#                 memory of a 1203-page PDF against a 13-page one
# Every redirected command runs as sh -c 'exec COMMAND <IN >OUT' under
# measured_run, the program's and the baseline's alike.
# Usage: bash bench/run.sh     RUNS (default 7) pairs per ratio; IDLE_SECONDS
# (default 10) the idle waits; SECTIONS (default all of them) the sections to
# run, some of: startup idle screen transcripts batch printer stall picture; BUILD_DIR (default build) the build folder and
# BUILD_TYPE its CMAKE_BUILD_TYPE when given (Release: the release build,
# with the C++ runtime linked in; the package's build adds
# TRIPULSARIUM_PACKAGE_BUILD). The printer benchmarks need root (a private
# mount namespace) and strace, the tmux one tmux; without them they are
# skipped.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
runs=${RUNS:-7}
idle_seconds=${IDLE_SECONDS:-10}
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

sections=" ${SECTIONS:-startup idle screen transcripts batch printer stall picture} "
# section NAME: whether that section is to run (its body is not indented).
section() { [[ $sections == *" $1 "* ]]; }

build=${BUILD_DIR:-build}
cmake -S . -B "$build" ${BUILD_TYPE:+-DCMAKE_BUILD_TYPE="$BUILD_TYPE"} >/dev/null
cmake --build "$build" -j"$jobs" --target bench >/dev/null
build=$(cd "$build" && pwd)
bin=$build/tripulsarium
pty=$build/bench/pty_session
measured=$build/bench/measured_run
printer_wrapper=$root/tests/e2e/with_test_printer.sh

work=$(mktemp -d)
holder_pid=
cleanup() {
    [ -n "$holder_pid" ] && kill "$holder_pid" 2>/dev/null
    [ -S "$work/tmux" ] && tmux -S "$work/tmux" kill-server 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# --- helpers -----------------------------------------------------------------
# The value after LABEL in a pty_session report: field 2 (ms) or 3 (bytes).
field() { awk -v label="$2" -v n="${3:-2}" '$1 == label { print $n }' "$1"; }
# a / b with two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
can_use_printer() { [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null && command -v strace >/dev/null; }

printf '%-46s %12s %12s %7s %13s\n' "benchmark" "program" "baseline" "ratio" "(min - max)"
row() { printf '%-46s %12s %12s %7s %13s\n' "$1" "$2" "$3" "$4" "${5:-}"; }

# run_redirected INPUT OUTPUT COMMAND...: runs sh -c 'exec COMMAND <INPUT
# >OUTPUT' under measured_run and prints "wall_ms cpu_ms maxrss_kb status".
run_redirected() {
    local input=$1 output=$2
    shift 2
    "$measured" --report "$work/report" -- \
        sh -c 'input=$1 output=$2; shift 2; exec "$@" <"$input" >"$output"' sh "$input" "$output" "$@"
    cat "$work/report"
}
wall_ms() { run_redirected "$@" | awk '{ print $1 }'; }

# paired LABEL PROGRAM BASELINE: runs the two commands (shell functions that
# print one figure) alternately, RUNS pairs, swapping which goes first, and
# prints the row: both medians, and the median, least and largest ratio.
paired() {
    local label=$1 program=$2 baseline=$3 i a b
    : >"$work/pairs"
    for ((i = 0; i < runs; ++i)); do
        if ((i % 2 == 0)); then
            a=$($program); b=$($baseline)
        else
            b=$($baseline); a=$($program)
        fi
        echo "$a $b" >>"$work/pairs"
    done
    awk -v label="$label" '
        function median(v, n,    i, j, t) {
            for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
            return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        }
        {
            a[NR] = $1; b[NR] = $2; r[NR] = $2 > 0 ? $1 / $2 : 0
            if (NR == 1 || r[NR] < least) least = r[NR]
            if (NR == 1 || r[NR] > largest) largest = r[NR]
        }
        END {
            n = NR
            printf "%-46s %12.3f %12.3f %7.2f %13s\n", label, median(a, n), median(b, n), median(r, n),
                sprintf("(%.2f - %.2f)", least, largest)
        }' "$work/pairs"
}

# The keys of a chart of DAYS days on the screen (1) or the printer (2),
# through to the end, for redirected input.
chart_keys() { printf ' 3,5,1989\n1,12,1988\n%s\na\n%s\n\nn' "$1" "$2"; }
# The key script of pty_session up to the destination menu for DAYS days.
dialog() {
    cat <<EOF
expect continue.
reset
send \s
expect (EX
send 3,5,1989\r
reset
expect Birth
send 1,12,1988\r
expect displayed?
send $1\r
expect selection:?
reset
send a\r
expect Number
reset
EOF
}

# --- start-up ------------------------------------------------------------------
if section startup; then
printf '\003' >"$work/break.keys"
"$bin" <"$work/break.keys" >"$work/startup.transcript" || true
startup_program() { wall_ms "$work/break.keys" /dev/null "$bin"; }
startup_cat() { wall_ms /dev/null /dev/null cat "$work/startup.transcript"; }
startup_true() { wall_ms /dev/null /dev/null /bin/true; }
paired "start-up to the title and Ctrl+C (ms)" startup_program startup_cat
paired "start-up against /bin/true (ms)" startup_program startup_true

# On a pty: exec to the title drawn, against cat of the title's bytes.
printf 'expect continue.\nmark title\nsleep 0.2\n' \
    | "$pty" --out "$work/startup.bytes" -- "$bin" >"$work/startup.0"
title_bytes=$(field "$work/startup.0" title 3)
head -c "$title_bytes" "$work/startup.bytes" >"$work/title.bytes"
pty_title_program() {
    printf 'expect continue.\nmark title\nsleep 0.05\n' | "$pty" -- sh -c 'exec "$@"' sh "$bin" \
        | awk '$1 == "title" { print $2 }'
}
pty_title_cat() {
    printf 'expect continue.\nmark title\nwait\n' | "$pty" -- sh -c 'exec "$@"' sh cat "$work/title.bytes" \
        | awk '$1 == "title" { print $2 }'
}
paired "start-up on a pty to the title drawn (ms)" pty_title_program pty_title_cat
row "bytes of the title screen" "$title_bytes" "-" "-"
fi  # startup

# --- idle ----------------------------------------------------------------------
if section idle; then
idle() {  # the pty_session lines that measure the CPU over the idle wait
    printf 'sleep 0.5\ncpu idle_start\nsleep %s\ncpu idle_end\n' "$idle_seconds"
}
idle_ms() { awk '$1 == "idle_start" { a = $2 } $1 == "idle_end" { printf "%.3f", $2 - a }' "$1"; }
# The baseline: cat waiting for input on the same pty for the same time.
{ idle; } | "$pty" -- cat >"$work/idle.cat"
idle_base=$(idle_ms "$work/idle.cat")
{ echo "expect continue."; idle; } | "$pty" -- "$bin" >"$work/idle.title"
row "idle ${idle_seconds}s at the title (ms CPU)" "$(idle_ms "$work/idle.title")" "$idle_base" "aim 0"
{ printf 'expect continue.\nreset\nsend \\s\nexpect (EX\n'; idle; } | "$pty" -- "$bin" >"$work/idle.dialog"
row "idle ${idle_seconds}s at the chart dialog (ms CPU)" "$(idle_ms "$work/idle.dialog")" "$idle_base" "aim 0"
{ dialog 10; printf 'send 1\nexpect RETURN\n'; idle; } | "$pty" -- "$bin" >"$work/idle.return"
row "idle ${idle_seconds}s at Press RETURN (ms CPU)" "$(idle_ms "$work/idle.return")" "$idle_base" "aim 0"
if can_use_printer; then
    # A FIFO that the shell holds open and nobody reads: once its buffer is
    # full, a step times out and the operator message shows.
    mkfifo "$work/stalled"
    sleep 1000 <>"$work/stalled" &
    holder_pid=$!
    { dialog 20000; printf 'send 2\nexpect ENTER\nreset\nsend \\r\nexpect READY.\n'; idle; } \
        | TMPDIR=$work "$pty" -- unshare -m sh "$printer_wrapper" "$work/stalled" "$bin" >"$work/idle.operator"
    kill "$holder_pid"; wait "$holder_pid" 2>/dev/null || true; holder_pid=
    row "idle ${idle_seconds}s at the operator message (ms CPU)" "$(idle_ms "$work/idle.operator")" "$idle_base" "aim 0"
else
    row "idle at the operator message" "skipped" "(root, unshare, strace)" "-"
fi
fi  # idle

# --- screen chart ----------------------------------------------------------------
if section screen; then
# The visible lines of the chart: its page of a redirected run's transcript.
chart_keys 20000 1 >"$work/screen.keys"
"$bin" <"$work/screen.keys" >"$work/screen.transcript"
awk 'BEGIN { RS = "\f\n" } /SYMBOLS/ && /Press RETURN to continue/ { printf "%s", $0 }' \
    "$work/screen.transcript" >"$work/screen.lines"
# Both sides start on the key "1": the program draws the chart, the baseline's
# shell (waiting in read) execs cat of the page.
screen_program() {
    { dialog 20000; printf 'mark before\nsend 1\nexpect RETURN\nmark after\nsend \\r\nexpect (Y/N)\nsend n\nwait\n'; } \
        | "$pty" -- sh -c 'exec "$@"' sh "$bin" \
        | awk '$1 == "before" { t = $2; b = $3 } $1 == "after" { print $2 - t, $3 - b }' >>"$work/screen.program"
    tail -n 1 "$work/screen.program" | awk '{ print $1 }'
}
screen_cat() {
    printf 'mark before\nsend 1\\r\nexpect RETURN\nmark after\nwait\n' \
        | "$pty" -- sh -c 'read -r _ && exec cat "$1"' sh "$work/screen.lines" \
        | awk '$1 == "before" { t = $2; b = $3 } $1 == "after" { print $2 - t, $3 - b }' >>"$work/screen.cat"
    tail -n 1 "$work/screen.cat" | awk '{ print $1 }'
}
: >"$work/screen.program"
: >"$work/screen.cat"
paired "screen chart 20,000 days, pty (ms)" screen_program screen_cat
median_bytes() { awk '{ print $2 }' "$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
screen_bytes=$(median_bytes "$work/screen.program")
cat_bytes=$(median_bytes "$work/screen.cat")
row "screen chart 20,000 days, pty (bytes)" "$screen_bytes" "$cat_bytes" "$(ratio "$screen_bytes" "$cat_bytes")"

if command -v tmux >/dev/null; then
    # A fresh tmux server per run, its pane 80 x 25 from the start (no status
    # line); the whole run of the chart from redirected keys, against cat.
    echo 'set -g status off' >"$work/tmux.conf"
    in_tmux() {
        rm -f "$work/tmux.report"
        local command
        command=$(printf '%q ' "$measured" --report "$work/tmux.report.tmp" -- sh -c "$1")
        tmux -S "$work/tmux" -f "$work/tmux.conf" new-session -d -x 80 -y 25 \
            "$command; mv $(printf '%q' "$work/tmux.report.tmp") $(printf '%q' "$work/tmux.report")"
        local deadline=$((SECONDS + 60))
        until [ -e "$work/tmux.report" ] || [ "$SECONDS" -gt "$deadline" ]; do sleep 0.02; done
        tmux -S "$work/tmux" kill-server 2>/dev/null || true
        awk '{ print $1 }' "$work/tmux.report"
    }
    tmux_program() { in_tmux "exec $(printf '%q' "$bin") <$(printf '%q' "$work/screen.keys")"; }
    tmux_cat() { in_tmux "exec cat $(printf '%q' "$work/screen.lines")"; }
    paired "screen chart 20,000 days, tmux 80x25 (ms)" tmux_program tmux_cat
else
    row "screen chart in tmux" "skipped" "(tmux)" "-"
fi
fi  # screen

# --- transcripts -------------------------------------------------------------------
if section transcripts; then
for days in 365 200000 1000000; do
    chart_keys "$days" 1 >"$work/$days.keys"
    "$bin" <"$work/$days.keys" >"$work/$days.transcript"
done
t365_program() { wall_ms "$work/365.keys" /dev/null "$bin"; }
t365_cat() { wall_ms /dev/null /dev/null cat "$work/365.transcript"; }
t200k_program() { wall_ms "$work/200000.keys" /dev/null "$bin"; }
t200k_cat() { wall_ms /dev/null /dev/null cat "$work/200000.transcript"; }
t1m_program() { wall_ms "$work/1000000.keys" /dev/null "$bin"; }
t1m_cat() { wall_ms /dev/null /dev/null cat "$work/1000000.transcript"; }
paired "transcript 365 days (ms)" t365_program t365_cat
paired "transcript 200,000 days (ms)" t200k_program t200k_cat
paired "transcript 1,000,000 days (ms)" t1m_program t1m_cat
lines=$(wc -l <"$work/1000000.transcript")
row "transcript 1,000,000 days (lines)" "$lines" "-" "-"
rss_1m() { run_redirected "$work/1000000.keys" /dev/null "$bin" | awk '{ print $3 }'; }
rss_365() { run_redirected "$work/365.keys" /dev/null "$bin" | awk '{ print $3 }'; }
paired "peak memory 1,000,000 vs 365 days (KB)" rss_1m rss_365
fi  # transcripts

# --- batch charts ------------------------------------------------------------------
if section batch; then
batch_chart() { echo --chart --start=3,5,1989 --birth=1,12,1988 --days=1000000 --format="$1"; }
for batch_format in csv json text; do
    # shellcheck disable=SC2046
    "$bin" $(batch_chart "$batch_format") >"$work/batch.$batch_format"
done
# shellcheck disable=SC2046
batch_program() { wall_ms /dev/null /dev/null "$bin" $(batch_chart "$batch_format"); }
batch_cat() { wall_ms /dev/null /dev/null cat "$work/batch.$batch_format"; }
for batch_format in csv json text; do
    paired "batch chart 1,000,000 days, $batch_format (ms)" batch_program batch_cat
done
fi  # batch

# --- printer -----------------------------------------------------------------------
if section printer; then
if can_use_printer; then
    mkfifo "$work/lp0"
    chart_keys 20000 2 >"$work/printer.keys"
    # drained FILE: starts cat from the FIFO into FILE. The shell holds both
    # ends on fd 4 meanwhile, so that neither open waits for the other side
    # and the writer's open finds a reader; drain_done lets go of them, after
    # which cat ends with the last byte.
    drained() {
        exec 4<>"$work/lp0"
        cat <"$work/lp0" >"$1" 4>&- &
        drainer=$!
    }
    drain_done() { exec 4>&-; wait "$drainer"; }
    drained "$work/printed"
    unshare -m sh "$printer_wrapper" "$work/lp0" "$bin" <"$work/printer.keys" >/dev/null
    drain_done
    # Both sides: sh -c 'exec ...' in the namespace where the FIFO is LPT1.
    printer_program() {
        drained /dev/null
        TMPDIR=$work unshare -m sh "$printer_wrapper" "$work/lp0" \
            "$measured" --report "$work/report" -- sh -c 'exec "$1" <"$2" >/dev/null' sh "$bin" "$work/printer.keys"
        drain_done
        awk '{ print $1 }' "$work/report"
    }
    printer_cat() {
        drained /dev/null
        TMPDIR=$work unshare -m sh "$printer_wrapper" "$work/lp0" \
            "$measured" --report "$work/report" -- sh -c 'exec cat "$1" >/dev/usb/lp0' sh "$work/printed"
        drain_done
        awk '{ print $1 }' "$work/report"
    }
    paired "printer chart 20,000 days to a FIFO (ms)" printer_program printer_cat
    row "printer chart 20,000 days (bytes)" "$(stat -c %s "$work/printed")" "-" "-"

    # The write calls on the device, against the output steps with characters
    # (the day lines' steps go about 16 KiB to a write, the other steps one
    # each).
    # A day line has 52 such steps (weekday, separator, month, day and year,
    # and one move or symbol for each of the 47 plot columns, the line end),
    # one more when the date part is short of column 18; the layout lines, the
    # form feed and each banner with its empty line add their own.
    chart_keys 2000 2 >"$work/printer2000.keys"
    drained "$work/printed.2000"
    TMPDIR=$work unshare -m sh "$printer_wrapper" "$work/lp0" \
        strace -f -e trace=openat,write -o "$work/strace.log" "$bin" <"$work/printer2000.keys" >/dev/null
    drain_done
    awk '
        /openat\(.*"\/dev\/usb\/lp0"/ { fd = $NF }
        fd != "" && $0 ~ ("write\\(" fd ", ") {
            writes++
            n = split($0, parts, /, /); asked = parts[n]; sub(/\).*/, "", asked)
            if ($NF != asked) short++
        }
        END { print writes + 0, short + 0 }' "$work/strace.log" >"$work/writes"
    read -r writes short_writes <"$work/writes"
    read -r steps day_lines < <(tr -d '\r' <"$work/printed.2000" | awk '
        /^(Sun|Mon|Tue|Wed|Thu|Fri|Sat)  / {
            days++
            match($0, /^[A-Za-z]+  [A-Za-z]+ +[^ ]+ +[^ ]+ /)
            steps += 52 + (RLENGTH < 18)
            next
        }
        { steps++ }  # a layout line, a banner, its empty line, the form feed
        END { print steps, days }')
    row "printer: write calls per day line" \
        "$(awk -v w="$writes" -v d="$day_lines" 'BEGIN { printf "%.2f", w / d }')" \
        "$(awk -v s="$steps" -v d="$day_lines" 'BEGIN { printf "%.2f", s / d }')" "$(ratio "$writes" "$steps")"
    row "printer: writes / steps / short writes" "$writes" "$steps" "$short_writes"
else
    row "printer chart" "skipped" "(root, unshare, strace)" "-"
fi
fi  # printer

# --- Ctrl+C while the printer stalls ----------------------------------------------
if section stall; then
# A FIFO held open and never read as the named printer: once it is full a
# step waits for it. From Ctrl+C to the Break report on the screen (the
# program's reaction; the exit then waits for a key), the best of five.
mkfifo "$work/stuck"
sleep 1000 <>"$work/stuck" &
holder_pid=$!
stall_break_ms() {
    { dialog 5000; printf 'send 2\nexpect ENTER\nreset\nsend \\r\nsleep 0.5\nreset\nmark before\nsend \\x03\n'
      printf 'expect Hit any key\nmark after\n'; } \
        | "$pty" -- "$bin" --printer="$work/stuck" \
        | awk '$1 == "before" { t = $2 } $1 == "after" { printf "%.1f\n", $2 - t }'
}
for ((i = 0; i < 5; ++i)); do stall_break_ms; done | sort -g | head -n 1 >"$work/stall.break"
kill "$holder_pid"; wait "$holder_pid" 2>/dev/null || true; holder_pid=
row "printer stalled: Ctrl+C to the report (ms)" "$(cat "$work/stall.break")" "-" "aim 100"
fi  # stall

# --- pictures ------------------------------------------------------------------
if section picture; then
# gnuplot draws the same year from the CSV on its pngcairo terminal; it is
# installed here only, for the comparison.
if ! command -v gnuplot >/dev/null && [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq gnuplot-nox >/dev/null 2>&1 || true
fi
year=(--chart --start=3,5,1989 --birth=1,12,1988 --days=365)
picture_program() { wall_ms /dev/null /dev/null "$bin" "${year[@]}" --format="$1"; }
png_program() { picture_program png; }
svg_program() { picture_program svg; }
pdf_program() { PAPERSIZE=a4 picture_program pdf; }
if command -v gnuplot >/dev/null; then
    "$bin" "${year[@]}" --format=csv >"$work/year.csv"
    # gnuplot_script TERMINAL: the same year's curves on that terminal.
    gnuplot_script() {
        cat <<GNUPLOT
set terminal $1 font "DejaVu Sans,10"
set datafile separator ","
set xdata time
set timefmt "%Y-%m-%d"
set format x "%b\n%Y"
set title "Biorhythm chart, March 5, 1989 to March 4, 1990\nBorn January 12, 1988"
set key top right horizontal
set yrange [-110:110]
set ytics ("+100" 100, "0" 0, "-100" -100)
set grid xtics ytics
plot "$work/year.csv" skip 1 using 1:5 with lines lw 2 lc rgb "#D55E00" title "Physical (23 days)", \\
     "" skip 1 using 1:8 with lines dt 2 lw 2 lc rgb "#009E73" title "Sensitivity (28 days)", \\
     "" skip 1 using 1:11 with lines dt 3 lw 2 lc rgb "#0072B2" title "Intellectual (33 days)"
GNUPLOT
    }
    gnuplot_script "pngcairo size 1200,600" >"$work/png.gp"
    gnuplot_script "svg size 1200,600" >"$work/svg.gp"
    gnuplot_script "pdfcairo size 11.69in,8.27in" >"$work/pdf.gp"  # A4, landscape
    png_gnuplot() { wall_ms /dev/null /dev/null gnuplot "$work/png.gp"; }
    svg_gnuplot() { wall_ms /dev/null /dev/null gnuplot "$work/svg.gp"; }
    pdf_gnuplot() { wall_ms /dev/null /dev/null gnuplot "$work/pdf.gp"; }
    paired "png of 365 days against gnuplot pngcairo (ms)" png_program png_gnuplot
    paired "svg of 365 days against gnuplot svg (ms)" svg_program svg_gnuplot
    paired "pdf of 365 days (13 pages) against pdfcairo (1)" pdf_program pdf_gnuplot
    svg_bytes() { "$bin" "${year[@]}" --format=svg | wc -c; }
    gnuplot_svg_bytes() { gnuplot "$work/svg.gp" | wc -c; }
    paired "bytes of that svg against gnuplot's" svg_bytes gnuplot_svg_bytes
else
    for name in "png of 365 days against gnuplot pngcairo (ms)" "svg of 365 days against gnuplot svg (ms)" \
        "pdf of 365 days (13 pages) against pdfcairo (1)"; do
        row "$name" "skipped" "(no gnuplot)" "-"
    done
fi
# The largest PNG, 4000 x 4000 with as many days, against its image's
# bytes and 16 MB more: the curves are stroked in pieces.
rss_png_largest() {
    run_redirected /dev/null /dev/null "$bin" --chart --start=3,5,1989 --birth=1,12,1988 --days=4000 --size=4000x4000 \
        --format=png | awk '{ print $3 }'
}
png_bound() { echo $((4000 * 4000 * 4 / 1024 + 16 * 1024)); }
paired "peak memory png 4000x4000 vs image + 16 MB (KB)" rss_png_largest png_bound
# A hundred years of PDF (1203 pages, a month each) against a year (13 pages): the
# pages are drawn and written one by one.
rss_pdf_long() { PAPERSIZE=a4 run_redirected /dev/null /dev/null "$bin" --chart --start=3,5,1989 --birth=1,12,1988 --days=36600 --format=pdf | awk '{ print $3 }'; }
rss_pdf_year() { PAPERSIZE=a4 run_redirected /dev/null /dev/null "$bin" "${year[@]}" --format=pdf | awk '{ print $3 }'; }
paired "peak memory pdf 1203 vs 13 pages (KB)" rss_pdf_long rss_pdf_year
fi  # picture
