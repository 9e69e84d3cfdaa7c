#!/usr/bin/env bash
# Builds what the benchmarks need and runs them all. Every figure is printed
# beside a baseline measured in the same run (cat writing the same output to
# the same kind of terminal or file), since machines are noisy:
#   start-up      exec to the title screen drawn, against cat of the title's bytes
#   idle          CPU used while the program waits at the title, the chart
#                 dialog's prompt, "Press RETURN to continue" and an operator
#                 message (aim: under 20 ms each)
#   screen chart  a 20,000-day chart in an 80 x 25 pty: time and bytes, against
#                 cat of the same visible lines (aim: 1.5 x the time, 1.3 x the bytes)
#   redirected    a 1,000,000-day chart to /dev/null: lines per second against
#                 cat of its transcript (aim: 20 x cat's time), peak memory
#                 against a 10-day chart (aim: within 10 %)
#   printer       a 20,000-day printer chart to a drained FIFO as LPT1: bytes per
#                 second, and write calls per day line (each output step one write)
# Usage: bash bench/run.sh          IDLE_SECONDS (default 10) sets the idle waits.
# The printer benchmarks need root (a private mount namespace) and strace.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
idle_seconds=${IDLE_SECONDS:-10}

cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target bench >/dev/null
bin=$root/build/tripulsarium
pty=$root/build/bench/pty_session
measured=$root/build/bench/measured_run
printer_wrapper=$root/tests/e2e/with_test_printer.sh

work=$(mktemp -d)
holder_pid=
cleanup() {
    [ -n "$holder_pid" ] && kill "$holder_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# --- helpers -----------------------------------------------------------------
# The value after LABEL in a pty_session report: field 2 (ms) or 3 (bytes).
field() { awk -v label="$2" -v n="${3:-2}" '$1 == label { print $n }' "$1"; }
# a / b with two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
minimum() { sort -g | head -1; }
# The key script up to the destination menu for a chart of DAYS days.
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
can_use_printer() { [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null && command -v strace >/dev/null; }
printf '%-44s %14s %14s %8s\n' "benchmark" "program" "baseline" "ratio"
row() { printf '%-44s %14s %14s %8s\n' "$@"; }

# --- start-up ------------------------------------------------------------------
printf 'expect continue.\nmark title\nsleep 0.2\n' \
    | "$pty" --out "$work/startup.bytes" -- "$bin" >"$work/startup.0"
# The title's own bytes: everything up to the "continue." of the title.
title_bytes=$(field "$work/startup.0" title 3)
head -c "$title_bytes" "$work/startup.bytes" >"$work/title.bytes"
for i in 1 2 3 4 5; do
    printf 'expect continue.\nmark title\nsleep 0.2\n' \
        | "$pty" -- "$bin" | awk '$1 == "title" { print $2 }'
done | minimum >"$work/startup.program"
for i in 1 2 3 4 5; do
    printf 'expect continue.\nmark title\nwait\n' | "$pty" -- cat "$work/title.bytes" \
        | awk '$1 == "title" { print $2 }'
done | minimum >"$work/startup.cat"
row "start-up to title screen (ms)" "$(cat "$work/startup.program")" "$(cat "$work/startup.cat")" \
    "$(ratio "$(cat "$work/startup.program")" "$(cat "$work/startup.cat")")"
row "bytes of the title screen" "$title_bytes" "-" "-"

# --- idle ----------------------------------------------------------------------
idle() {  # the pty_session lines that measure the CPU over the idle wait
    printf 'sleep 0.5\ncpu idle_start\nsleep %s\ncpu idle_end\n' "$idle_seconds"
}
idle_ms() { awk '$1 == "idle_start" { a = $2 } $1 == "idle_end" { printf "%.3f", $2 - a }' "$1"; }
# The baseline: cat waiting for input on the same pty for the same time.
{ idle; } | "$pty" -- cat >"$work/idle.cat"
idle_base=$(idle_ms "$work/idle.cat")
{ echo "expect continue."; idle; } | "$pty" -- "$bin" >"$work/idle.title"
row "idle ${idle_seconds}s at the title (ms CPU)" "$(idle_ms "$work/idle.title")" "$idle_base" "aim <20"
{ printf 'expect continue.\nreset\nsend \\s\nexpect (EX\n'; idle; } | "$pty" -- "$bin" >"$work/idle.dialog"
row "idle ${idle_seconds}s at the chart dialog (ms CPU)" "$(idle_ms "$work/idle.dialog")" "$idle_base" "aim <20"
{ dialog 10; printf 'send 1\nexpect RETURN\n'; idle; } | "$pty" -- "$bin" >"$work/idle.return"
row "idle ${idle_seconds}s at Press RETURN (ms CPU)" "$(idle_ms "$work/idle.return")" "$idle_base" "aim <20"
if can_use_printer; then
    # A FIFO that the shell holds open and nobody reads: once its buffer is
    # full, a step times out and the operator message shows.
    mkfifo "$work/stalled"
    sleep 1000 <>"$work/stalled" &
    holder_pid=$!
    { dialog 20000; printf 'send 2\nexpect ENTER\nreset\nsend \\r\nexpect READY.\n'; idle; } \
        | TMPDIR=$work "$pty" -- unshare -m sh "$printer_wrapper" "$work/stalled" "$bin" >"$work/idle.operator"
    kill "$holder_pid"; wait "$holder_pid" 2>/dev/null || true; holder_pid=
    row "idle ${idle_seconds}s at the operator message (ms CPU)" "$(idle_ms "$work/idle.operator")" "$idle_base" "aim <20"
else
    row "idle at the operator message" "skipped" "(root, unshare, strace)" "-"
fi

# --- screen chart ----------------------------------------------------------------
# The visible lines of the chart: its page of a redirected run's transcript.
# Each side's figure is the best of five runs.
printf ' 3,5,1989\n1,12,1988\n20000\na\n1\n\nn' | "$bin" >"$work/screen.transcript"
awk 'BEGIN { RS = "\f\n" } /SYMBOLS/ && /Press RETURN to continue/ { printf "%s", $0 }' \
    "$work/screen.transcript" >"$work/screen.lines"
for i in 1 2 3 4 5; do
    { dialog 20000; printf 'mark before\nsend 1\nexpect RETURN\nmark after\nsend \\r\nexpect (Y/N)\nsend n\nwait\n'; } \
        | "$pty" -- "$bin" | awk '$1 == "before" { t = $2; b = $3 } $1 == "after" { print $2 - t, $3 - b }'
done | sort -g | head -1 >"$work/screen.program"
for i in 1 2 3 4 5; do
    printf 'expect RETURN\nmark after\nwait\n' | "$pty" -- cat "$work/screen.lines" \
        | awk '$1 == "after" { print $2, $3 }'
done | sort -g | head -1 >"$work/screen.cat"
read -r screen_ms screen_bytes <"$work/screen.program"
read -r cat_ms cat_bytes <"$work/screen.cat"
row "screen chart 20,000 days (ms)" "$screen_ms" "$cat_ms" "$(ratio "$screen_ms" "$cat_ms")"
row "screen chart 20,000 days (bytes)" "$screen_bytes" "$cat_bytes" "$(ratio "$screen_bytes" "$cat_bytes")"

# --- redirected ------------------------------------------------------------------
printf ' 3,5,1989\n1,12,1988\n1000000\na\n1\n\nn' >"$work/long.keys"
printf ' 3,5,1989\n1,12,1988\n10\na\n1\n\nn' >"$work/short.keys"
"$bin" <"$work/long.keys" >"$work/long.transcript"
lines=$(wc -l <"$work/long.transcript")
best() {  # best of three: "wall_ms maxrss_kb" of the command with input $1
    local input=$1
    shift
    for i in 1 2 3; do
        "$measured" --report "$work/report" -- "$@" <"$input" >/dev/null
        cat "$work/report"
    done | sort -g | head -1 | awk '{ print $1, $3 }'
}
read -r long_ms long_kb < <(best "$work/long.keys" "$bin")
read -r short_ms short_kb < <(best "$work/short.keys" "$bin")
read -r cat_long_ms _ < <(best /dev/null cat "$work/long.transcript")
row "redirected 1,000,000 days (ms)" "$long_ms" "$cat_long_ms" "$(ratio "$long_ms" "$cat_long_ms")"
row "redirected 1,000,000 days (lines/s)" \
    "$(awk -v l="$lines" -v t="$long_ms" 'BEGIN { printf "%.0f", l / t * 1000 }')" \
    "$(awk -v l="$lines" -v t="$cat_long_ms" 'BEGIN { printf "%.0f", l / t * 1000 }')" "-"
row "peak memory 1,000,000 vs 10 days (KB)" "$long_kb" "$short_kb" "$(ratio "$long_kb" "$short_kb")"

# --- printer -----------------------------------------------------------------------
if can_use_printer; then
    mkfifo "$work/lp0"
    cat "$work/lp0" >"$work/printed" &
    drainer=$!
    { dialog 20000; printf 'send 2\nexpect ENTER\nreset\nmark before\nsend \\r\nexpect (Y/N)\nmark after\nsend n\nwait\n'; } \
        | TMPDIR=$work "$pty" -- unshare -m sh "$printer_wrapper" "$work/lp0" "$bin" >"$work/printer.program"
    wait "$drainer"
    printer_ms=$(awk '$1 == "before" { t = $2 } $1 == "after" { print $2 - t }' "$work/printer.program")
    printed_bytes=$(stat -c %s "$work/printed")
    cat "$work/lp0" >/dev/null &
    drainer=$!
    "$measured" --report "$work/report" -- cat "$work/printed" >"$work/lp0"
    wait "$drainer"
    cat_printer_ms=$(awk '{ print $1 }' "$work/report")
    row "printer chart 20,000 days (bytes/s)" \
        "$(awk -v b="$printed_bytes" -v t="$printer_ms" 'BEGIN { printf "%.0f", b / t * 1000 }')" \
        "$(awk -v b="$printed_bytes" -v t="$cat_printer_ms" 'BEGIN { printf "%.0f", b / t * 1000 }')" \
        "$(ratio "$printer_ms" "$cat_printer_ms")"

    # The write calls on the device: one per output step that has characters.
    # A day line has 52 such steps (weekday, separator, month, day and year,
    # and one move or symbol for each of the 47 plot columns, the line end),
    # one more when the date part is short of column 18; the layout lines, the
    # form feed and each banner with its empty line add their own.
    cat "$work/lp0" >/dev/null &
    drainer=$!
    { dialog 2000; printf 'send 2\nexpect ENTER\nreset\nsend \\r\nexpect (Y/N)\nsend n\nwait\n'; } \
        | TMPDIR=$work "$pty" -- unshare -m sh "$printer_wrapper" "$work/lp0" \
            strace -f -e trace=openat,write -o "$work/strace.log" "$bin" >/dev/null
    wait "$drainer"
    awk '
        /openat\(.*"\/dev\/usb\/lp0"/ { fd = $NF }
        fd != "" && $0 ~ ("write\\(" fd ", ") {
            writes++
            n = split($0, parts, /, /); asked = parts[n]; sub(/\).*/, "", asked)
            if ($NF != asked) short++
        }
        END { print writes + 0, short + 0 }' "$work/strace.log" >"$work/writes"
    read -r writes short_writes <"$work/writes"
    # The steps with characters, counted from what the device received.
    cat "$work/lp0" >"$work/printed.2000" &
    drainer=$!
    { dialog 2000; printf 'send 2\nexpect ENTER\nreset\nsend \\r\nexpect (Y/N)\nsend n\nwait\n'; } \
        | TMPDIR=$work "$pty" -- unshare -m sh "$printer_wrapper" "$work/lp0" "$bin" >/dev/null
    wait "$drainer"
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
