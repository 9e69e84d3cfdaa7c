#!/usr/bin/env bash
# A resize at the chart's closing prompt: the notice under 80 x 25, then the
# screen redrawn as it was, the cursor included.
# Usage: bash terminal_resize_at_prompt_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

start_program "$binary"
start_chart 3,5,1989 1,12,1988 30 s 1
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
echo "PASS"
