#!/usr/bin/env bash
# The terminal given back on every way out of the program: the normal end, a
# fatal error report, SIGTERM, SIGHUP, Ctrl+C in the middle of a long chart;
# Ctrl+Z and fg bringing the screen back as it was; a terminal under 80 x 25
# getting the notice and the screen redrawn from the model when it grows.
# Usage: bash platform_terminal_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")
here=$(realpath "$(dirname "$0")")

# answer_dialog START BIRTH DAYS CYCLE: from the title screen through the
# dialog to the destination menu.
answer_dialog() {
    wait_for_text_at 22 27 "Press SpaceBar to continue."
    send_keys Space
    wait_for_row 2 "Enter Starting Date for Chart"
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

# expect_end STATUS: the program ended with STATUS and the modes are as before.
expect_end() {
    wait_for_exit
    [ "$(exit_status)" = "$1" ] || fail "the exit status is $(exit_status), not $1"
    modes_unchanged
    wait_for_text "PROMPT>"
}

day_line_on_screen() { screen_text | grep -qE '^(Mon|Tue|Wed|Thu|Fri|Sat|Sun) '; }

# The normal end, after a chart.
start_program "$binary"
answer_dialog "3,5,1989" "1,12,1988" "10" "p"
send_keys 1
wait_for_text_at 22 28 "Press RETURN to continue"
send_keys Enter
wait_for_text "Do you want another chart (Y/N)"
send_keys N
expect_end 0
reset_session

# SIGTERM at the title screen: the program ends by that signal, the modes are
# as before and the prompt comes below the screen.
start_program "$binary"
wait_for_text_at 22 27 "Press SpaceBar to continue."
kill -TERM "$(program_pid)"
expect_end 143
[ "$(cursor_row)" -ge 23 ] || fail "the prompt is not below the screen"
reset_session

# SIGHUP in the middle of typing an answer.
start_program "$binary"
wait_for_text_at 22 27 "Press SpaceBar to continue."
send_keys Space
wait_for_row 2 "Enter Starting Date for Chart"
type_text "3,5,"
wait_for_row 2 "? 3,5,"
kill -HUP "$(program_pid)"
expect_end 129
reset_session

# A fatal error report: the printer chart without any printer device.
if [ -e /dev/usb/lp0 ] || [ -e /dev/lp0 ]; then
    test_printer_possible || skip "this machine has a printer device and no private mount namespace"
    start_program unshare "-m sh $here/with_test_printer.sh - $binary"
else
    start_program "$binary"
fi
answer_dialog "3,5,1989" "1,12,1988" "10" "a"
send_keys 2
wait_for_text_at 18 26 "Turn on printer and press ENTER"
send_keys Enter
wait_for_text "Device unavailable"
wait_for_text "Hit any key to return to system"
send_keys x
expect_end 68
reset_session

# Ctrl+C in the middle of a chart far too long to end first, after a resize
# in its middle: the notice, then the chart again once the terminal has grown.
start_program "$binary"
answer_dialog "3,5,1989" "1,12,1988" "100000000" "a"
send_keys 1
wait_for day_line_on_screen || fail "no day line of the long chart on the screen"
resize_pane 60 20
wait_for_text "Please enlarge the terminal to 80 x 25"
resize_pane 80 25
wait_for_no_text "Please enlarge"
wait_for day_line_on_screen || fail "no day line after the terminal grew again"
send_keys C-c
wait_for_text "*Break*"
wait_for_text "Hit any key to return to system"
screen_has "Press RETURN to continue" && fail "the long chart ended before Ctrl+C"
# The rows above the report, now still, are the chart's own: day lines with
# the X of the centre line (or a cycle over it) in column 40 and nothing past
# column 65, or birthday banners.
break_row=$(screen_text | grep -nF -- "*Break*" | cut -d: -f1)
[ "$break_row" -ge 15 ] || fail "the report stands on row $break_row, above most of the chart"
day_pattern='^(Mon|Tue|Wed|Thu|Fri|Sat|Sun) [0-9 ]{3}'
banner_pattern='^ {27}--- HAPPY +[0-9]+ +BIRTHDAY ---$'
for ((row = 1; row < break_row; row++)); do
    line=$(screen_row "$row")
    [[ $line =~ $banner_pattern ]] && continue
    [[ $line =~ $day_pattern ]] || fail "row $row is not a line of the chart: \"$line\""
    [[ ${line:39:1} =~ [XPSI] ]] || fail "no centre line in column 40 on row $row: \"$line\""
    [ "${#line}" -le 65 ] || fail "row $row is longer than 65 columns: \"$line\""
done
send_keys x
expect_end 130
reset_session

# A resize at the chart's closing prompt redraws the screen as it was.
start_program "$binary"
answer_dialog "3,5,1989" "1,12,1988" "30" "s"
send_keys 1
wait_for_text_at 23 28 "Press RETURN to continue"
chart=$(screen_text)
chart_cursor_row=$(cursor_row)
chart_cursor_column=$(cursor_column)
resize_pane 60 20
wait_for_text "Please enlarge the terminal to 80 x 25"
resize_pane 80 25
wait_for_screen "$chart"
wait_for_cursor "$chart_cursor_row" "$chart_cursor_column"
send_keys Enter
wait_for_text "Do you want another chart (Y/N)"
send_keys n
expect_end 0
reset_session

# Ctrl+Z in the middle of an answer gives the terminal back to the shell; fg
# brings the screen back as it was, and the answer goes on where it stopped.
start_interactive_shell
run_program_in_shell "$binary"
wait_for_text_at 22 27 "Press SpaceBar to continue."
send_keys Space
wait_for_row 2 "Enter Starting Date for Chart"
type_text "3,5,1989"
send_keys Enter
wait_for_row 4 "Enter Your Date of Birth"
type_text "1,12,"
wait_for_row 4 "? 1,12,"
dialog=$(screen_text)
send_keys C-z
wait_for_text "Stopped"
type_text "fg"
send_keys Enter
wait_for_screen "$dialog"
wait_for_cursor 4 48
type_text "1988"
send_keys Enter
wait_for_row 6 "How many days do you want displayed?"
expect_row 4 "Enter Your Date of Birth (EX 1,12,1988):? 1,12,1988"
kill -TERM "$(program_pid)"
end_program_in_shell
wait_for_exit
[ "$(exit_status)" = 143 ] || fail "the exit status after fg and SIGTERM is $(exit_status), not 143"
modes_unchanged
echo "PASS"
