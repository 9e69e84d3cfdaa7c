#!/usr/bin/env bash
# Every common terminal type, one after another in the same tmux window: the
# title box, a chart of 40 days that scrolls rows 1 to 24 (checked line for
# line against the chart the program writes to a file), no padding text on
# the screen, the farewell, the terminal's modes and its whole window
# scrolling again after the exit.
# Usage: bash terminal_types_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

TYPES="xterm xterm-256color screen tmux-256color linux vt100 vt102 vt220 rxvt mach putty konsole alacritty kitty"
for type in $TYPES; do
    infocmp "$type" >/dev/null 2>&1 || skip "no terminfo description of $type (ncurses-term is missing)"
done

# The chart as the program writes it to a file: the last 23 lines of its
# chart page are what rows 1 to 23 of the screen show at its end.
keys=' 3,5,1989\r1,12,1988\r40\ra\r1\r\rn'
printf "$keys" | "$binary" >"$E2E_DIR/transcript" || fail "the chart to a file failed"
expected=$(awk '/^\f$/ { page++; next } /Press RETURN to continue/ { found = page } { lines[page] = lines[page] $0 "\n" }
               END { printf "%s", lines[found] }' "$E2E_DIR/transcript" | tail -n 23)
[ "$(printf '%s\n' "$expected" | wc -l)" = 23 ] || fail "no chart page in the file"

# The program, then 30 lines: they scroll the whole window only when the
# scrolling region was given back.
cat >"$E2E_DIR/then_lines.sh" <<SCRIPT
"$binary"
status=\$?
seq 1 30
exit \$status
SCRIPT

for type in $TYPES; do
    E2E_TERM=$type start_program sh "$E2E_DIR/then_lines.sh"
    wait_for_text_at 22 27 "Press SpaceBar to continue."
    expect_row 5 "           ╔$(repeat_text 54 "═")╗"
    screen_lacks '$<' || fail "$type: padding text on the title screen"
    start_chart 3,5,1989 1,12,1988 40 a 1
    wait_for_text_at 23 28 "Press RETURN to continue"
    [ "$(screen_text | head -n 23)" = "$expected" ] || fail "$type: the chart screen differs from the chart in the file"
    expect_only_rows $(seq 1 23)
    screen_lacks '$<' || fail "$type: padding text on the chart screen"
    send_keys Enter
    wait_for_text_at 12 25 "Do you want another chart (Y/N)"
    send_keys n
    wait_for_exit
    [ "$(exit_status)" = 0 ] || fail "$type: the exit status is $(exit_status), not 0"
    modes_unchanged
    wait_for_text "PROMPT>"
    # 30 lines and the prompt moved the whole window up, row 25 included.
    expect_row 24 "30"
    screen_row 25 | grep -q '^PROMPT>' || fail "$type: row 25 is not the prompt: the window did not scroll whole"
    expect_row 1 "7"
    reset_session
done

# A terminal that says it cannot address the cursor: one line on standard
# error, a failure status, the terminal untouched.
E2E_TERM=dumb start_program "$binary"
wait_for_exit
[ "$(exit_status)" = 1 ] || fail "TERM=dumb: the exit status is $(exit_status), not 1"
modes_unchanged
note="tripulsarium: this terminal (TERM=dumb) cannot show the full screen; try 'tripulsarium --chart --start=M,D,Y --birth=M,D,Y'"
wait_for_text "PROMPT>"
screen_text | tr -d '\n' | grep -qF -- "$note" || fail "TERM=dumb: no \"$note\""
reset_session

# The type is quoted in that line: a type whose name holds an escape sequence
# (a copy of dumb's description under that name) sends none of it.
dumb_file=$(find /usr/share/terminfo /lib/terminfo -path '*/d/dumb' 2>/dev/null | head -1)
[ -n "$dumb_file" ] || fail "no terminfo description of dumb here"
mkdir -p "$E2E_DIR/terminfo/d"
odd_type=$'dumb\e[2J'
cp "$dumb_file" "$E2E_DIR/terminfo/d/$odd_type"
start_program env "TERMINFO=$E2E_DIR/terminfo TERM=$odd_type $binary"
wait_for_text "PROMPT>"
screen_text | tr -d '\n' | grep -qF -- "(TERM='dumb'\$'\\033''[2J') cannot show the full screen" ||
    fail "the odd type is not quoted in the line"
reset_session

# An unknown type is taken for a modern terminal: the ECMA-48 forms.
E2E_TERM=no-such-terminal start_program "$binary"
wait_for_text_at 22 27 "Press SpaceBar to continue."
expect_row 5 "           ╔$(repeat_text 54 "═")╗"
kill -TERM "$(program_pid)"
wait_for_exit
modes_unchanged
echo "PASS"
