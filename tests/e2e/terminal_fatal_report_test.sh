#!/usr/bin/env bash
# A fatal error report: the printer chart without any printer device ends
# with error 68 and the terminal given back.
# Usage: bash terminal_fatal_report_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")
here=$(realpath "$(dirname "$0")")

if [ -e /dev/usb/lp0 ] || [ -e /dev/lp0 ]; then
    test_printer_possible || skip "this machine has a printer device and no private mount namespace"
    start_program unshare "-m sh $here/with_test_printer.sh - $binary"
else
    start_program "$binary"
fi
start_chart 3,5,1989 1,12,1988 10 a 2
send_keys Enter
wait_for_text "Device unavailable"
wait_for_text "Hit any key to return to system"
answer_report
expect_end 68
echo "PASS"
