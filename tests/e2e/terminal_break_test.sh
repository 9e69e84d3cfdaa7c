#!/usr/bin/env bash
# Ctrl+C while a long screen chart scrolls by: "*Break*" stands on a line of
# its own below the last chart line, which stays whole; then the report's
# "Hit any key" line, and status 130 after a key.
# Usage: bash terminal_break_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

day_line='^(Mon|Tue|Wed|Thu|Fri|Sat|Sun) +[0-9]+ .{30,}$'
banner_line='^ {27}--- HAPPY +[0-9]+ +BIRTHDAY ---$'
day_line_shown() { screen_text | grep -qE "$day_line"; }

# A Break can come at a line's start or inside the scroll at its end: a few
# charts, so that both are met.
for attempt in 1 2 3 4 5 6; do
    start_program "$binary"
    start_chart 3,5,1989 1,12,1988 1000000000 a 1
    wait_for day_line_shown || fail "no chart line on the screen"
    # Into the chart's scrolling for a while, at a different moment each time.
    sleep "0.$((attempt * 13))"
    send_keys C-c
    wait_for_text "Hit any key to return to system"
    break_row=$(screen_text | grep -n -F '*Break*' | cut -d: -f1)
    [ -n "$break_row" ] || fail "no *Break* on the screen"
    expect_row "$break_row" "*Break*"
    expect_row $((break_row + 1)) "Hit any key to return to system"
    screen_row $((break_row - 1)) | grep -qE "$day_line|$banner_line" ||
        fail "the line above *Break* is not a whole chart line"
    answer_report
    wait_for_exit
    [ "$(exit_status)" = 130 ] || fail "the exit status is $(exit_status), not 130"
    modes_unchanged
    reset_session
done
echo "PASS"
