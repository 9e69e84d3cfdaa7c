#!/usr/bin/env bash
# Ctrl+C in the middle of a chart far too long to end first, after a resize
# in its middle: the notice, the chart again once the terminal has grown,
# then *Break* under the chart's own rows and status 130.
# Usage: bash terminal_break_in_long_chart_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

day_line_on_screen() { screen_text | grep -qE '^(Mon|Tue|Wed|Thu|Fri|Sat|Sun) '; }

start_program "$binary"
start_chart 3,5,1989 1,12,1988 100000000 a 1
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
answer_report
expect_end 130
echo "PASS"
