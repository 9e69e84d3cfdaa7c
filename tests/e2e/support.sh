# shellcheck shell=bash
# Shell helpers for the end-to-end tests: the program in a detached tmux
# session of exactly 80 x 25 on a private server, waits that poll the screen,
# the exit status and the terminal modes before and after.
#
#   source "$(dirname "$0")/support.sh"
#   start_program "$1"            # or start_program "$1" 'shell words after the binary'
#   wait_for_text "Press SpaceBar"
#   send_keys Space
#   ...                           # or start_chart 3,5,1989 1,12,1988 10 a 1:
#                                 # title, dialog and menu to the chart
#   base=$(program_reads); send_keys x; wait_for_keys_taken "$base" 1
#   screen_is "$before" || fail "x changed the screen"
#   wait_for_exit; [ "$(exit_status)" = 0 ]; modes_unchanged
#   (the server is killed when the script exits)

E2E_TIMEOUT=${E2E_TIMEOUT:-20}
E2E_DIR=$(mktemp -d)
E2E_SESSION=program
# Each run gets a server on a socket of its own in the temp dir: a server
# that is still going away after kill-server never meets the next run's.
E2E_RUN=1

tmux_cmd() { tmux -S "$E2E_DIR/tmux-$E2E_RUN" "$@"; }

e2e_cleanup() {
    tmux_cmd kill-server 2>/dev/null
    rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen:" >&2
    screen_text >&2
    exit 1
}

# start_program BINARY [EXTRA]: runs "BINARY EXTRA" in a shell inside the pane
# (of E2E_COLUMNS x E2E_ROWS when they are set),
# recording `stty -g` before and after and the exit status; the pane stays
# open afterwards so that the screen can still be read.
start_program() {
    local binary=$1 extra=${2:-}
    local script="$E2E_DIR/run.sh"
    # The shell catches SIGINT (a handler, not an ignore, so that the program
    # gets the signal's default disposition) and keeps waiting for the
    # program when Ctrl+C is typed.
    cat >"$script" <<SCRIPT
trap : INT QUIT TSTP
stty -g >"$E2E_DIR/before"
echo \$\$ >"$E2E_DIR/shell.pid"
"$binary" $extra
echo \$? >"$E2E_DIR/status.tmp"
stty -g >"$E2E_DIR/after"
mv "$E2E_DIR/status.tmp" "$E2E_DIR/status"
printf 'PROMPT> '
exec sleep 600
SCRIPT
    tmux_cmd -f /dev/null new-session -d -s "$E2E_SESSION" -x "${E2E_COLUMNS:-80}" -y "${E2E_ROWS:-25}" \
        "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=${E2E_TERM:-screen} sh $script"
    tmux_cmd set-option -t "$E2E_SESSION" status off >/dev/null
    tmux_cmd resize-window -t "$E2E_SESSION" -x "${E2E_COLUMNS:-80}" -y "${E2E_ROWS:-25}" 2>/dev/null
}

# The pid of the program (the child of the pane's shell).
program_pid() {
    local shell_pid
    shell_pid=$(cat "$E2E_DIR/shell.pid" 2>/dev/null) || return 1
    pgrep -P "$shell_pid" | head -n 1
}

screen_text() { tmux_cmd capture-pane -p -t "$E2E_SESSION"; }

# The line of the screen at row N (1..25).
screen_row() { screen_text | sed -n "${1}p"; }

send_keys() { tmux_cmd send-keys -t "$E2E_SESSION" "$@"; }

# wait_for TEST_COMMAND...: polls until the command succeeds, or fails the test.
wait_for() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

screen_has() { screen_text | grep -qF -- "$1"; }
wait_for_text() { wait_for screen_has "$1" || fail "no \"$1\" on the screen"; }
screen_lacks() { ! screen_has "$1"; }
wait_for_no_text() { wait_for screen_lacks "$1" || fail "\"$1\" stays on the screen"; }

# wait_for_row N TEXT: row N holds TEXT (a grep -F pattern).
row_has() { screen_row "$1" | grep -qF -- "$2"; }
wait_for_row() { wait_for row_has "$1" "$2" || fail "row $1 does not show \"$2\""; }

program_ended() { [ -f "$E2E_DIR/status" ]; }

# answer_report: the key for "Hit any key to return to system". The report
# is on the screen during its pause, which drops the keys typed meanwhile, so
# a key is sent again until the program has ended.
key_ends_program() {
    send_keys x
    local i
    for ((i = 0; i < 5; i++)); do
        program_ended && return 0
        sleep 0.1
    done
    return 1
}
answer_report() { wait_for key_ends_program || fail "the report took no key"; }
wait_for_exit() { wait_for program_ended || fail "the program did not end"; }
exit_status() { cat "$E2E_DIR/status"; }
modes_unchanged() { cmp -s "$E2E_DIR/before" "$E2E_DIR/after" || fail "stty -g differs after the run"; }

# The cursor's row (1..25) in the pane.
cursor_row() { echo $(($(tmux_cmd display-message -p -t "$E2E_SESSION" '#{cursor_y}') + 1)); }

resize_pane() { tmux_cmd resize-window -t "$E2E_SESSION" -x "$1" -y "$2"; }

# Column arithmetic on rows that hold box characters needs a UTF-8 locale in
# this shell too.
export LC_ALL=C.UTF-8

# Ends the tmux server and forgets the last run, so that a script can start
# the next one.
reset_session() {
    tmux_cmd kill-server 2>/dev/null
    E2E_RUN=$((E2E_RUN + 1))
    rm -f "$E2E_DIR/status" "$E2E_DIR/status.tmp" "$E2E_DIR/before" "$E2E_DIR/after" "$E2E_DIR/shell.pid"
}

# text_at ROW COLUMN TEXT: TEXT stands on row ROW from column COLUMN (1-based).
text_at() {
    local line
    line=$(screen_row "$1")
    [ "${line:$(($2 - 1)):${#3}}" = "$3" ]
}
wait_for_text_at() { wait_for text_at "$@" || fail "row $1 column $2 does not show \"$3\""; }
expect_text_at() { text_at "$@" || fail "row $1 column $2 does not show \"$3\""; }

# expect_row N TEXT: row N is exactly TEXT (trailing blanks are never captured).
expect_row() { [ "$(screen_row "$1")" = "$2" ] || fail "row $1 is not \"$2\""; }

# repeat_text N TEXT: TEXT N times.
repeat_text() {
    local out="" i
    for ((i = 0; i < $1; i++)); do out+=$2; done
    printf '%s' "$out"
}

# expect_only_rows ROW...: every row not listed is blank.
expect_only_rows() {
    local row line
    for row in $(seq 1 25); do
        case " $* " in *" $row "*) continue ;; esac
        line=$(screen_row "$row")
        [ -z "${line// /}" ] || fail "row $row is not blank: \"$line\""
    done
}

# The screen as capture-pane gives it, compared with an earlier capture.
screen_is() { [ "$(screen_text)" = "$1" ]; }
wait_for_screen() { wait_for screen_is "$1" || fail "the screen is not as it was: expected
$1"; }

# The cursor's column (1..80) in the pane.
cursor_column() { echo $(($(tmux_cmd display-message -p -t "$E2E_SESSION" '#{cursor_x}') + 1)); }
cursor_at() { [ "$(cursor_row)" = "$1" ] && [ "$(cursor_column)" = "$2" ]; }
wait_for_cursor() { wait_for cursor_at "$1" "$2" || fail "the cursor is at $(cursor_row),$(cursor_column), not $1,$2"; }

# send_escape: Escape, then the pause without which the next key would arrive
# glued to it as Alt+key (the one fixed wait these tests use).
send_escape() { send_keys Escape; sleep 0.2; }

# type_text TEXT: the characters of TEXT typed literally.
type_text() { send_keys -l -- "$1"; }

# start_program_in_shell COMMAND: an interactive bash with job control in the
# pane (needed for Ctrl+Z), into which COMMAND is typed after the modes are
# recorded; once the program has ended, end_program_in_shell records its
# status and the modes as start_program does. They are separate command
# lines because a list would go on running when the program stops.
start_program_in_shell() {
    tmux_cmd -f /dev/null new-session -d -s "$E2E_SESSION" -x 80 -y 25 \
        "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=${E2E_TERM:-screen} PS1='SHELL> ' bash --norc --noprofile -i"
    tmux_cmd set-option -t "$E2E_SESSION" status off >/dev/null
    tmux_cmd resize-window -t "$E2E_SESSION" -x 80 -y 25 2>/dev/null
    wait_for_text "SHELL>"
    type_text "clear; echo \$\$ >$E2E_DIR/shell.pid; stty -g >$E2E_DIR/before; $1"
    send_keys Enter
}
end_program_in_shell() {
    wait_for_text "SHELL>"
    type_text "echo \$? >$E2E_DIR/status.tmp; stty -g >$E2E_DIR/after; mv $E2E_DIR/status.tmp $E2E_DIR/status"
    send_keys Enter
}

# Whether this machine lets a test run the program in a private mount
# namespace with a stand-in printer device (root and unshare are needed).
test_printer_possible() {
    [ "$(id -u)" = 0 ] && command -v unshare >/dev/null &&
        unshare -m sh -c "mount -t tmpfs tmpfs '$E2E_DIR'" 2>/dev/null
}

# The bytes the program has read so far, from its I/O counters.
program_reads() { sed -n 's/^rchar: //p' "/proc/$(program_pid)/io"; }

# Whether the program sleeps in poll, waiting for its next key (where the
# kernel does not name the wait, any sleep counts).
program_waits() {
    local pid
    pid=$(program_pid) || return 1
    case $(cat "/proc/$pid/wchan" 2>/dev/null) in
    *poll*) return 0 ;;
    0 | "") [ "$(cut -d' ' -f3 "/proc/$pid/stat")" = S ] ;;
    *) return 1 ;;
    esac
}

keys_taken() { [ "$(program_reads)" -ge $(($1 + $2)) ] && program_waits; }
# wait_for_keys_taken BASE COUNT: the program has read COUNT bytes of keys
# since program_reads gave BASE, and waits for the next one. Only then does a
# screen that must not have changed show that the keys did nothing.
# (tmux sends Enter, Escape, a letter as 1 byte, F1 as the 3 of ESC O P.)
wait_for_keys_taken() {
    wait_for keys_taken "$1" "$2" || fail "the program did not take the keys ($(program_reads) bytes read since $1, $2 sent)"
}

# without_core: a command that runs its arguments with no core file, for the
# signals whose default action leaves one:
#   start_program "$(without_core)" "$binary"
without_core() {
    printf '#!/bin/sh\nulimit -c 0\nexec "$@"\n' >"$E2E_DIR/without_core"
    chmod +x "$E2E_DIR/without_core"
    printf '%s' "$E2E_DIR/without_core"
}

# The scrolling region of the pane as "TOP BOTTOM", rows counted from 0.
scroll_region() { tmux_cmd display-message -p -t "$E2E_SESSION" '#{scroll_region_upper} #{scroll_region_lower}'; }

# walk_to_dialog: from the title screen to the chart dialog's first question.
walk_to_dialog() {
    wait_for_text_at 22 27 "Press SpaceBar to continue."
    send_keys Space
    wait_for_row 2 "Enter Starting Date for Chart"
}

# walk_to_menu START BIRTH DAYS CYCLE: from the title screen through the
# chart dialog to the destination menu, each answer typed once its question
# shows.
walk_to_menu() {
    walk_to_dialog
    type_text "$1"
    send_keys Enter
    wait_for_row 4 "Enter Your Date of Birth"
    type_text "$2"
    send_keys Enter
    wait_for_row 6 "How many days do you want displayed"
    type_text "$3"
    send_keys Enter
    wait_for_text_at 13 32 "Enter selection:?"
    type_text "$4"
    send_keys Enter
    wait_for_text_at 13 31 "Enter Selection Number"
}

# start_chart START BIRTH DAYS CYCLE DESTINATION: on from the title through
# the menu to the chart on DESTINATION (1 the screen, 2 the printer); for
# the printer until its readiness box shows.
start_chart() {
    walk_to_menu "$1" "$2" "$3" "$4"
    send_keys "$5"
    if [ "$5" = 2 ]; then
        wait_for_text_at 18 26 "Turn on printer and press ENTER"
    fi
}

# finish_run: after a printer chart, the question after the listing (a long
# one takes a while), the farewell, status 0.
finish_run() {
    E2E_TIMEOUT=60 wait_for_text_at 12 25 "Do you want another chart (Y/N)"
    send_keys n
    wait_for_exit
    [ "$(exit_status)" = 0 ] || fail "the exit status is $(exit_status), not 0"
    modes_unchanged
    reset_session
}

# expect_end STATUS: the program ended with STATUS, the modes are as before
# and the shell's prompt follows.
expect_end() {
    wait_for_exit
    [ "$(exit_status)" = "$1" ] || fail "the exit status is $(exit_status), not $1"
    modes_unchanged
    wait_for_text "PROMPT>"
}

# skip REASON: the test cannot run here (CTest counts status 77 as skipped).
skip() {
    echo "SKIP: $*"
    exit 77
}

# day_line_gap FILE: the first day line of a chart's transcript whose weekday
# does not follow the one before (a row left out or written twice), or a
# note that it holds under 1000 day lines; nothing when the lines run on.
day_line_gap() {
    awk 'BEGIN { split("Sun Mon Tue Wed Thu Fri Sat", names); for (i = 1; i <= 7; i++) day[names[i]] = i }
        /^[A-Z][a-z][a-z] +[0-9]+ / && ($1 in day) {
            lines++
            if (previous && day[$1] != previous % 7 + 1) { print NR ": " $0; exit }
            previous = day[$1]
        }
        END { if (lines < 1000) print "only " lines " day lines" }' "$1"
}

# start_unread_chart BINARY ERRORS: BINARY on a chart far too long for a
# pipe, its keys from a FIFO held open on descriptor 3 (so that it waits for
# more) and its transcript into a FIFO opened for reading on descriptor 4
# and not read yet; standard error into ERRORS, no core file, its process id
# in pid.
start_unread_chart() {
    local binary=$1 errors=$2
    rm -f "$E2E_DIR/keys" "$E2E_DIR/out"
    mkfifo "$E2E_DIR/keys" "$E2E_DIR/out"
    exec 3<>"$E2E_DIR/keys"
    (ulimit -c 0; exec "$binary" <"$E2E_DIR/keys" >"$E2E_DIR/out" 2>"$errors" 3>&- 4>&-) &
    pid=$!
    exec 4<"$E2E_DIR/out"
    printf ' 3,5,1989\n1,12,1988\n1000000000\na\n1\n' >&3
}
