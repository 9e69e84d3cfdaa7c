# shellcheck shell=bash
# Shell helpers for the end-to-end tests: the program in a detached tmux
# session of exactly 80 x 25 on a private server, waits that poll the screen,
# the exit status and the terminal modes before and after.
#
#   source "$(dirname "$0")/support.sh"
#   start_program "$1"            # or start_program "$1" 'shell words after the binary'
#   wait_for_text "Press SpaceBar"
#   send_keys Space
#   ...
#   wait_for_exit; [ "$(exit_status)" = 0 ]; modes_unchanged
#   (the server is killed when the script exits)

E2E_TIMEOUT=${E2E_TIMEOUT:-20}
E2E_SOCKET="tripulsarium-e2e-$$"
E2E_DIR=$(mktemp -d)
E2E_SESSION=program

tmux_cmd() { tmux -L "$E2E_SOCKET" "$@"; }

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

# start_program BINARY [EXTRA]: runs "BINARY EXTRA" in a shell inside the pane,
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
    tmux_cmd -f /dev/null new-session -d -s "$E2E_SESSION" -x 80 -y 25 \
        "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=${E2E_TERM:-screen} sh $script"
    tmux_cmd set-option -t "$E2E_SESSION" status off >/dev/null
    tmux_cmd resize-window -t "$E2E_SESSION" -x 80 -y 25 2>/dev/null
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
wait_for_exit() { wait_for program_ended || fail "the program did not end"; }
exit_status() { cat "$E2E_DIR/status"; }
modes_unchanged() { cmp -s "$E2E_DIR/before" "$E2E_DIR/after" || fail "stty -g differs after the run"; }

# The cursor's row (1..25) in the pane.
cursor_row() { echo $(($(tmux_cmd display-message -p -t "$E2E_SESSION" '#{cursor_y}') + 1)); }

resize_pane() { tmux_cmd resize-window -t "$E2E_SESSION" -x "$1" -y "$2"; }
