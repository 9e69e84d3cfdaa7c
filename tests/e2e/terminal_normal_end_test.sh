#!/usr/bin/env bash
# The terminal given back after the normal end of a chart: status 0, the
# modes as before.
# Usage: bash terminal_normal_end_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

start_program "$binary"
start_chart 3,5,1989 1,12,1988 10 p 1
wait_for_text_at 22 28 "Press RETURN to continue"
send_keys Enter
wait_for_text "Do you want another chart (Y/N)"
send_keys N
expect_end 0
echo "PASS"
