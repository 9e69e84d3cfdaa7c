#!/usr/bin/env bash
# Ctrl+Z (or SIGSTOP), bg, a command typed at the shell, fg: in the
# background the program reads nothing of the terminal (a read there would
# stop it, and after fg go on waiting for a line in the shell's modes); it
# waits stopped, and after fg it takes the terminal again, redraws and acts
# on the next key at once. Nor does it draw there.
# Usage: bash terminal_background_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

start_program_in_shell "$binary"
wait_for_text_at 22 27 "Press SpaceBar to continue."
title=$(screen_text)
# Twice by Ctrl+Z, then by a SIGSTOP from outside.
for round in 1 2 3; do
    if [ "$round" = 3 ]; then
        kill -STOP "$(program_pid)"
    else
        send_keys C-z
    fi
    wait_for_text "Stopped"
    type_text "clear; bg"
    send_keys Enter
    wait_for_text "SHELL>"
    type_text "echo typed at the shell $round"
    send_keys Enter
    wait_for_text "typed at the shell $round"
    type_text "fg"
    send_keys Enter
    wait_for_screen "$title"
done
send_keys Space
wait_for_row 2 "Enter Starting Date for Chart"
type_text "abc"
wait_for_row 2 "abc"
kill -TERM "$(program_pid)"
end_program_in_shell
wait_for_exit
[ "$(exit_status)" = 143 ] || fail "the exit status after fg and SIGTERM is $(exit_status), not 143"
modes_unchanged
reset_session

# A long chart stopped and continued with bg goes on in the background
# without drawing over the shell; fg shows it again, still going.
day_line_shown() { screen_text | grep -qE '^(Mon|Tue|Wed|Thu|Fri|Sat|Sun) +[0-9]+ '; }
start_program_in_shell "$binary"
start_chart 3,5,1989 1,12,1988 1000000000 a 1
wait_for day_line_shown || fail "no chart line on the screen"
send_keys C-z
wait_for_text "Stopped"
type_text "clear; bg"
send_keys Enter
wait_for_text "SHELL>"
type_text "clear; echo the shell has the screen"
send_keys Enter
wait_for_text "the shell has the screen"
type_text "echo and keeps it"
send_keys Enter
wait_for_text "and keeps it"
day_line_shown && fail "the chart was drawn over the shell while in the background"
# Meanwhile it runs: not stopped, and its CPU time grows.
pid=$(program_pid)
state_of() { sed 's/^.*) //' "/proc/$pid/stat" | cut -d' ' -f1; }
cpu_ticks() { sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'; }
case $(state_of) in T | t) fail "the chart is stopped after bg" ;; esac
ticks=$(cpu_ticks)
cpu_grown() { [ "$(cpu_ticks)" -gt "$ticks" ]; }
wait_for cpu_grown || fail "the chart uses no CPU after bg"
case $(state_of) in T | t) fail "the chart stopped after bg" ;; esac
type_text "fg"
send_keys Enter
wait_for_no_text "and keeps it"
wait_for day_line_shown || fail "no chart line after fg"
kill -TERM "$(program_pid)"
end_program_in_shell
wait_for_exit
[ "$(exit_status)" = 143 ] || fail "the exit status of the chart after fg and SIGTERM is $(exit_status), not 143"
modes_unchanged
reset_session

# Left in the background of a process group that no shell can continue (an
# orphaned one, whose stop the kernel discards), a program waiting for a key
# finds its input ended, as a read there says, and ends; it does not wait on.
start_program_in_shell "( $binary 2>$E2E_DIR/orphan.err & echo \$! >$E2E_DIR/orphan.pid )"
wait_for test -s "$E2E_DIR/orphan.pid" || fail "the orphaned program did not start"
orphan_gone() { ! kill -0 "$(cat "$E2E_DIR/orphan.pid")" 2>/dev/null; }
wait_for orphan_gone || fail "the orphaned program waits on"
grep -q "input ended" "$E2E_DIR/orphan.err" || fail "the orphaned program says $(cat "$E2E_DIR/orphan.err")"
reset_session

# The same with the terminal itself as its input (the shell gives a
# background command /dev/null otherwise), from a subshell that then exits:
# the program finds it cannot stop to wait for the terminal and ends by
# itself, quickly, also on a terminal too small for the screen. It starts
# once the subshell is gone (before that its stop would stop the subshell
# too, a job that the shell's fg continues).
printf '#!/bin/sh\nwhile kill -0 "$1" 2>/dev/null; do sleep 0.05; done\nshift\nexec "$@"\n' >"$E2E_DIR/when_orphaned"
for size in "80 25" "60 20"; do
    rm -f "$E2E_DIR/orphan.pid" "$E2E_DIR/orphan.err"
    start_program_in_shell "true"
    wait_for_text "SHELL>"
    resize_pane $size
    type_text "( parent=\$BASHPID; sh $E2E_DIR/when_orphaned \$parent $binary </dev/tty 2>$E2E_DIR/orphan.err & echo \$! >$E2E_DIR/orphan.pid )"
    send_keys Enter
    wait_for test -s "$E2E_DIR/orphan.pid" || fail "the orphaned program with the terminal as input did not start ($size)"
    if ! E2E_TIMEOUT=5 wait_for orphan_gone; then
        kill "$(cat "$E2E_DIR/orphan.pid")"
        fail "the orphaned program with the terminal as input waits on ($size)"
    fi
    grep -q "input ended" "$E2E_DIR/orphan.err" ||
        fail "the orphaned program with the terminal as input says $(cat "$E2E_DIR/orphan.err") ($size)"
    reset_session
done
echo "PASS"
