#!/usr/bin/env bash
# Colour on the screen chart, as tmux shows the pane (capture-pane -e): on a
# terminal with colours each cycle's letter on a day line in its colour, and
# nothing else; NO_COLOR and --color=never turn it off, --color=always on
# even where terminfo knows no colours; the characters on the screen and
# the transcript written meanwhile are the same as without colour.
# Usage: bash terminal_colour_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
unset NO_COLOR

# The screen chart of 20 days (with a birthday) up to its prompt, captured
# with and without the cells' attributes; the run is ended and its status
# checked.
program=$binary
chart_screen() {
    local name=$1
    start_program "$program" "${2:-}"
    start_chart 1,1,2018 1,12,1988 20 a 1
    wait_for_text "Press RETURN to continue"
    tmux_cmd capture-pane -p -e -t "$E2E_SESSION" >"$E2E_DIR/$name.colour"
    screen_text >"$E2E_DIR/$name.plain"
    send_keys Enter
    wait_for_text "Do you want another chart"
    send_keys n
    wait_for_exit
    [ "$(exit_status)" = 0 ] || fail "$name: the exit status is $(exit_status)"
    modes_unchanged
    reset_session
}

# check_colours NAME PALETTE: every coloured cell of the capture is a cycle
# letter in the plot area (column 19 on) of a day line, in its colour of the
# palette ("none": no colour anywhere), and every such letter is coloured.
check_colours() {
    python3 - "$E2E_DIR/$1.colour" "$2" <<'PY' || fail "$1: the colours are wrong (above)"
import re, sys
palettes = {
    "256": {"P": "38;5;166", "S": "38;5;35", "I": "38;5;25"},
    "8": {"P": "31", "S": "32", "I": "34"},
    "none": {},
}
palette = palettes[sys.argv[2]]
day_line = re.compile(r"^(Sun|Mon|Tue|Wed|Thu|Fri|Sat) +[0-9]+ ")
bad = []
for number, line in enumerate(open(sys.argv[1], encoding="utf-8").read().split("\n"), 1):
    # Each character with the SGR parameters in force where it stands.
    cells, sgr = [], ""
    for piece in re.split(r"(\x1b\[[0-9;]*m)", line):
        if piece.startswith("\x1b["):
            params = piece[2:-1]
            sgr = "" if params in ("", "0", "39") else params
            continue
        cells += [(c, sgr) for c in piece]
    text = "".join(c for c, _ in cells)
    plotted = bool(day_line.match(text))
    for column, (c, colour) in enumerate(cells, 1):
        want = palette.get(c, "") if plotted and column >= 19 else ""
        if colour != want:
            bad.append(f"row {number} column {column} {c!r}: {colour or 'plain'}, not {want or 'plain'}")
if palette and not any("\x1b[" in l for l in open(sys.argv[1], encoding="utf-8")):
    bad.append("no colour at all")
if bad:
    print("\n".join(bad[:10]), file=sys.stderr)
sys.exit(1 if bad else 0)
PY
}

E2E_TERM=xterm-256color chart_screen auto256
check_colours auto256 256
E2E_TERM=screen chart_screen auto8
check_colours auto8 8
# The characters are those of a run without colour.
E2E_TERM=xterm-256color chart_screen never --color=never
check_colours never none
cmp -s "$E2E_DIR/auto256.plain" "$E2E_DIR/never.plain" || fail "colour changes the characters on the screen"
cmp -s "$E2E_DIR/auto8.plain" "$E2E_DIR/never.plain" || fail "8 colours change the characters on the screen"
# NO_COLOR of any value turns auto off, not always; an empty one is none.
export NO_COLOR=1
E2E_TERM=xterm-256color chart_screen no_color
check_colours no_color none
E2E_TERM=xterm-256color chart_screen forced --color=always
check_colours forced 256
export NO_COLOR=
E2E_TERM=xterm-256color chart_screen empty_no_color
check_colours empty_no_color 256
unset NO_COLOR
# A terminal whose description has no colours: none, unless forced, then
# in the ECMA-48 forms of the eight.
E2E_TERM=vt100 chart_screen vt100
check_colours vt100 none
E2E_TERM=vt100 chart_screen vt100_forced --color
check_colours vt100_forced 8
cmp -s "$E2E_DIR/vt100.plain" "$E2E_DIR/vt100_forced.plain" || fail "forced colour changes the characters"

# The transcript written while the screen is on the terminal in colour, and
# a redirected run's transcript, are the bytes of a run without colour.
printf '#!/bin/sh\nname=$1\nshift\nexec "%s" "$@" >"%s/$name.transcript"\n' "$binary" "$E2E_DIR" >"$E2E_DIR/to_file"
chmod +x "$E2E_DIR/to_file"
program=$E2E_DIR/to_file
E2E_TERM=xterm-256color chart_screen tty_colour "colour --color=always"
check_colours tty_colour 256
E2E_TERM=xterm-256color chart_screen tty_never "never --color=never"
check_colours tty_never none
[ -s "$E2E_DIR/colour.transcript" ] || fail "no transcript was written"
cmp -s "$E2E_DIR/colour.transcript" "$E2E_DIR/never.transcript" || fail "colour changes the transcript"
keys=' 1,1,2018\n1,12,1988\n20\na\n1\n\nn'
for when in always never; do
    printf "$keys" | TERM=xterm-256color "$binary" --color=$when >"$E2E_DIR/piped.$when" 2>&1 ||
        fail "a redirected run with --color=$when exits $?"
done
cmp -s "$E2E_DIR/piped.always" "$E2E_DIR/piped.never" || fail "--color=always changes a redirected run's transcript"
grep -q $'\e' "$E2E_DIR/piped.always" && fail "a redirected run's transcript holds an escape"
exit 0
