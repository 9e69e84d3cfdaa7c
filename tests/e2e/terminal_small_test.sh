#!/usr/bin/env bash
# A terminal under 80 x 25: the notice with the current size, readable down
# to 20 x 2; the keys typed meanwhile dropped; Ctrl+C ending the program at
# once; a chart that the shrinking window pauses and that goes on, redrawn
# whole, when it grows; keys from a file that wait for it to grow as well.
# Usage: bash terminal_small_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

# Opened at 80 x 24: the notice; Ctrl+C ends the program at once, with the
# status of a Break, the terminal as before, and no report to answer.
E2E_ROWS=24 start_program "$binary"
wait_for_text "Please enlarge the terminal to 80 x 25 (now 80 x 24)"
send_keys C-c
wait_for_exit
[ "$(exit_status)" = 130 ] || fail "the exit status after Ctrl+C is $(exit_status), not 130"
modes_unchanged
screen_lacks "Hit any key" || fail "a report waits for a key that nobody can see"
wait_for_text "PROMPT>"
reset_session

# Keys typed while the notice shows are dropped: the space bar did not lead
# on from the title, the 7 is not in the first answer.
E2E_ROWS=24 start_program "$binary"
wait_for_text "(now 80 x 24)"
send_keys Space 7
# The notice is read at every size, centred, with the size it has now.
for size in "20 2" "30 5" "50 10" "79 25"; do
    read -r columns rows <<<"$size"
    resize_pane "$columns" "$rows"
    wait_for_text "(now $columns x $rows)"
    line=$(screen_text | grep -F "(now $columns x $rows)")
    blanks=${line%%[! ]*}
    text=${line#"$blanks"}
    margin=$(((columns - ${#text}) / 2))
    [ "${#blanks}" = "$margin" ] || fail "the notice at $columns x $rows is not centred: \"$line\""
    screen_has "80 x 25" || fail "the notice at $columns x $rows lacks the size it needs"
done
# Read while the notice still shows, not after the window has grown.
base=$(program_reads)
send_keys Space 7
wait_for_keys_taken "$base" 2
resize_pane 80 25
walk_to_dialog
type_text "5"
wait_for_row 2 "5"
expect_row 2 "Enter Starting Date for Chart (EX 1,12,1988):? 5"
kill -TERM "$(program_pid)"
wait_for_exit
modes_unchanged
reset_session

# A chart in the middle of its scrolling: shrinking pauses it behind the
# notice, growing lets it go on with every row drawn again.
day_pattern='^(Mon|Tue|Wed|Thu|Fri|Sat|Sun) [0-9 ]{3}'
banner_pattern='^ {27}--- HAPPY +[0-9]+ +BIRTHDAY ---$'
# Rows 1 to 23 of one capture: row 24 is the line being written, which a
# capture finds half drawn as often as not while the chart scrolls.
chart_rows_whole() {
    local rows line
    mapfile -t rows < <(screen_text | head -n 23)
    [ "${#rows[@]}" = 23 ] || return 1
    for line in "${rows[@]}"; do
        [[ $line =~ $banner_pattern || $line =~ $day_pattern ]] || return 1
    done
}
start_program "$binary"
start_chart 3,5,1989 1,12,1988 1000000000 a 1
wait_for chart_rows_whole || fail "no chart scrolling by"
resize_pane 70 20
wait_for_text "(now 70 x 20)"
resize_pane 80 25
wait_for_no_text "Please enlarge"
wait_for chart_rows_whole || fail "the chart did not come back whole"
# Small again, and Ctrl+C there ends it at once.
resize_pane 80 24
wait_for_text "(now 80 x 24)"
send_keys C-c
wait_for_exit
[ "$(exit_status)" = 130 ] || fail "the exit status after Ctrl+C in the chart is $(exit_status), not 130"
modes_unchanged
reset_session

# With keys from a file, the screen on a terminal too small for it: the
# notice, and the program waits for the terminal to grow; then the keys go
# on to the chart's question, where they end.
printf ' 3,5,1989\n1,12,1988\n100\na\n1\n' >"$E2E_DIR/keys"
E2E_COLUMNS=60 E2E_ROWS=20 start_program "$binary" "<$E2E_DIR/keys"
wait_for_text "(now 60 x 20)"
program_ended && fail "the program did not wait for the terminal to grow (status $(exit_status))"
resize_pane 80 25
wait_for_text "Do you want another chart (Y/N)"
wait_for_exit
[ "$(exit_status)" = 1 ] || fail "the exit status after the keys ended is $(exit_status), not 1"
echo "PASS"
