#!/usr/bin/env bash
# Startup and idle benchmark of the program in a tmux terminal of 80 x 25:
#   - time from the start of the program to the title screen being shown,
#   - bytes the program sends to the terminal for the title screen,
#   - CPU time the program uses while it waits 10 seconds at the title screen
#     (aim: under 20 ms).
# Usage: bench/idle_and_startup.sh [path/to/tripulsarium]   (default build/tripulsarium)
set -u
binary=$(realpath "${1:-build/tripulsarium}")
idle_seconds=${IDLE_SECONDS:-10}
socket="tripulsarium-bench-$$"
work=$(mktemp -d)
tmux_cmd() { tmux -L "$socket" "$@"; }
cleanup() { tmux_cmd kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

# The pane waits for the go file, so that the byte capture is in place before
# the program writes anything.
cat >"$work/run.sh" <<SCRIPT
while [ ! -e "$work/go" ]; do sleep 0.01; done
date +%s%N >"$work/started"
exec "$binary"
SCRIPT
tmux_cmd -f /dev/null new-session -d -s bench -x 80 -y 25 \
    "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=screen sh $work/run.sh"
tmux_cmd set-option -t bench status off >/dev/null
tmux_cmd pipe-pane -t bench -o "cat >>$work/bytes"
touch "$work/go"

deadline=$((SECONDS + 20))
until tmux_cmd capture-pane -p -t bench | grep -q "Press SpaceBar to continue."; do
    if [ "$SECONDS" -ge "$deadline" ]; then echo "the title screen did not appear" >&2; exit 1; fi
    sleep 0.005
done
shown=$(date +%s%N)
started=$(cat "$work/started")
pid=$(tmux_cmd display-message -p -t bench '#{pane_pid}')

# CPU time in nanoseconds: the scheduler's account where the kernel keeps it,
# else utime + stime in clock ticks.
cpu_ns() {
    if [ -r "/proc/$pid/schedstat" ]; then
        cut -d' ' -f1 "/proc/$pid/schedstat"
    else
        local ticks
        ticks=$(awk '{print $14 + $15}' "/proc/$pid/stat")
        echo $((ticks * 1000000000 / $(getconf CLK_TCK)))
    fi
}

sleep 0.5  # let the title screen's output settle before counting bytes
title_bytes=$(stat -c %s "$work/bytes" 2>/dev/null || echo 0)
cpu_before=$(cpu_ns)
sleep "$idle_seconds"
cpu_after=$(cpu_ns)

idle_us=$(((cpu_after - cpu_before) / 1000))
printf 'start to title screen:      %d ms\n' $(((shown - started) / 1000000))
printf 'bytes for the title screen: %d\n' "$title_bytes"
printf 'CPU while idle %ds:         %d.%03d ms (aim: under 20 ms)\n' "$idle_seconds" \
    $((idle_us / 1000)) $((idle_us % 1000))

tmux_cmd send-keys -t bench Space
sleep 0.2
tmux_cmd send-keys -t bench n
