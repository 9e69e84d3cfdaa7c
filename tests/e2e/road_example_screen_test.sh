#!/usr/bin/env bash
# The road example on the screen of a real terminal, from the title to the
# farewell: the title screen's layout and the keys it ignores, the dialog,
# the summary, the screen chart of 10 days, the another-chart question, and
# the farewell box left on the terminal with the shell prompt below it.
# Usage: bash road_example_screen_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

start_program "$binary"

# The title screen: the box, its texts and the space-bar line.
wait_for_text_at 22 27 "Press SpaceBar to continue."
box_edge=$(repeat_text 54 "═")
box_inside=$(repeat_text 54 " ")
expect_row 5 "           ╔${box_edge}╗"
expect_row 19 "           ╚${box_edge}╝"
for row in 6 7 8 9 10 12 14 15 17; do
    expect_row "$row" "           ║${box_inside}║"
done
expect_text_at 11 12 "║                     TRIPULSARIUM                     ║"
expect_text_at 13 12 "║                     Version 2.0C                     ║"
expect_row 22 "                          Press SpaceBar to continue."
# The two notice lines: 35 and 37 characters, centred on column 40.
for notice in "16 23 35" "18 22 37"; do
    read -r row column length <<<"$notice"
    line=$(screen_row "$row")
    [ "${line:11:1}${line:66:1}" = "║║" ] || fail "row $row lost the box sides"
    [ "${line:$((column - 2)):1}" = " " ] || fail "the notice on row $row starts before column $column"
    [ "${line:$((column - 1)):1}" != " " ] || fail "the notice on row $row does not start at column $column"
    [ "${line:$((column + length - 2)):1}" != " " ] || fail "the notice on row $row is shorter than $length"
    [ "${line:$((column + length - 1)):1}" = " " ] || fail "the notice on row $row is longer than $length"
done
expect_only_rows 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 22
title=$(screen_text)

# Enter, Escape, a letter and F1 do nothing there: once the program has read
# them and waits again, the title is as it was. Keys are taken in order, so
# once the space bar has led on, the dialog shows that none of them was typed
# into the first answer either.
reads=$(program_reads)
send_keys Enter
send_escape
send_keys a F1
wait_for_keys_taken "$reads" 6
screen_is "$title" || fail "a key other than the space bar changed the title screen"
send_keys Space
wait_for_row 2 "Enter Starting Date for Chart (EX 1,12,1988):?"
expect_row 2 "Enter Starting Date for Chart (EX 1,12,1988):?"
expect_only_rows 2
wait_for_cursor 2 48

# The dialog with the road example.
type_text "3,5,1989"
send_keys Enter
wait_for_row 4 "Enter Your Date of Birth (EX 1,12,1988):?"
type_text "1,12,1988"
send_keys Enter
wait_for_row 6 "How many days do you want displayed?"
type_text "10"
send_keys Enter
wait_for_text_at 13 32 "Enter selection:?"
type_text "a"
wait_for_row 13 "Enter selection:? a"
expect_row 2 "Enter Starting Date for Chart (EX 1,12,1988):? 3,5,1989"
expect_row 4 "Enter Your Date of Birth (EX 1,12,1988):? 1,12,1988"
expect_row 6 "How many days do you want displayed? 10"
expect_row 8 "                            P... PLOT PHYSICAL"
expect_row 9 "                            I... PLOT INTELLECTUAL"
expect_row 10 "                            S... PLOT SENSITIVITY"
expect_row 11 "                            A... PLOT ALL CYCLES"
expect_row 13 "                               Enter selection:? a"
expect_only_rows 2 4 6 8 9 10 11 13
send_keys Enter

# The summary and the destination menu.
wait_for_text_at 13 31 "Enter Selection Number"
expect_row 3 "Your Birthday is January 12  1988"
expect_row 4 "You were born on a Tuesday, 418 days ( 1.14 years) ago."
expect_row 6 "Your Biorhythm Cycles from:"
expect_row 7 "March 5  1989 TO March 14  1989"
expect_row 10 "                             1- Send chart to SCREEN"
expect_row 11 "                             2- Send chart to PRINTER"
expect_row 13 "                              Enter Selection Number"
expect_only_rows 3 4 6 7 10 11 13
send_keys 1

# The screen chart: legend, header, the 10 day lines and the closing prompt.
wait_for_text_at 22 28 "Press RETURN to continue"
# Rows 1 to 22 as the transcript's chart page shows them too.
[ "$(screen_text | head -n 22)" = "$(cat "$(dirname "$0")/data/road_example_chart_screen.txt")" ] ||
    fail "the chart screen differs from data/road_example_chart_screen.txt"
expect_only_rows 1 2 3 4 5 6 9 11 12 13 14 15 16 17 18 19 20 22
chart=$(screen_text)

# Only Enter ends the chart; the question then ignores every key but Y and N.
reads=$(program_reads)
send_keys x Space
wait_for_keys_taken "$reads" 2
screen_is "$chart" || fail "a key other than Enter changed the chart screen"
send_keys Enter
wait_for_text_at 12 25 "Do you want another chart (Y/N)"
expect_only_rows 12
question=$(screen_text)
reads=$(program_reads)
send_keys q 1 Enter
wait_for_keys_taken "$reads" 3
screen_is "$question" || fail "a key other than Y or N changed the question"
send_keys n

# The farewell box stays on the terminal, the prompt comes below it, the
# status is 0 and the terminal's modes are as they were.
wait_for_exit
[ "$(exit_status)" = 0 ] || fail "the exit status is $(exit_status), not 0"
modes_unchanged
wait_for_text "PROMPT>"
farewell_edge=$(repeat_text 20 "═")
expect_row 10 "                            ╔${farewell_edge}╗"
expect_row 11 "                            ║                    ║"
expect_row 12 "                            ║ Program terminated ║"
expect_row 13 "                            ║                    ║"
expect_row 14 "                            ╚${farewell_edge}╝"
[ "$(cursor_row)" -gt 14 ] || fail "the prompt is not below the farewell box"
screen_row "$(cursor_row)" | grep -q '^PROMPT>' || fail "the prompt is not at the cursor's row"
expect_only_rows 10 11 12 13 14 15
echo "PASS"
