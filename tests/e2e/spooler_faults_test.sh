#!/usr/bin/env bash
# Spooler troubles as the operator sees them, against a private cupsd: a
# stopped queue or a scheduler that is down brings the operator message, and
# once it is back the listing comes out complete with no step doubled;
# Ctrl+C or SIGTERM in the middle of a long chart is taken at once, even
# while the scheduler takes nothing, and leaves no job behind and prints
# nothing; an unknown destination ends with the report; with no
# printer anywhere a line on standard error says what was looked for.
# Usage: bash spooler_faults_test.sh path/to/tripulsarium (as root)
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
# shellcheck source=private_spooler.sh
source "$(dirname "$0")/private_spooler.sh"
binary=$(realpath "$1")
start_capture_spooler
BIRTH=1,12,1988
# signal_pending PID NUMBER: the signal waits to be handled by the process;
# signal_taken PID NUMBER: it no longer does.
signal_pending() {
    local field mask
    for field in SigPnd ShdPnd; do
        mask=$(awk -v name="$field:" '$1 == name { print $2 }' "/proc/$1/status")
        [ $(((16#$mask >> ($2 - 1)) & 1)) = 1 ] && return 0
    done
    return 1
}
signal_taken() { ! signal_pending "$@"; }
# stall_spooler_mid_chart: the million-day chart started, and the scheduler
# stopped while the relay holds the job, which goes on then (into the
# stopped scheduler).
stall_spooler_mid_chart() {
    start_relay hold
    print_chart 1000000 PRINTER=chart CUPS_SERVER="$relayed_server"
    send_keys Enter
    wait_until_held
    kill -STOP "$SPOOLER_PID"
    release_relay
}

# The listing as a file target gets it, for comparison.
print_chart 30 TRIPULSARIUM_PRINTER="$E2E_DIR/file-30"
send_keys Enter
finish_run

# The queue stopped: the operator message where the cursor stands (the
# opening fails, before the screen is cleared); "R" and Enter while it is
# still stopped bring the message again; enabled, the listing goes on.
cupsdisable chart || fail "cupsdisable failed"
print_chart 30 PRINTER=chart
send_keys Enter
wait_for messages_shown 1 || fail "no operator message for the stopped queue"
type_text "R"
send_keys Enter
wait_for messages_shown 2 || fail "no second operator message while the queue is stopped"
cupsenable chart || fail "cupsenable failed"
type_text "R"
send_keys Enter
finish_run
wait_for_jobs_done
wait_for captured_exists || fail "the queue printed nothing"
[ "$(wc -l <"$SPOOLER_DIR/chart.out.titles")" = 1 ] || fail "more than one job was printed"
size=$(stat -c %s "$captured")
[ $(($(stat -c %s "$E2E_DIR/file-30") - 2)) = "$size" ] || fail "the listing after the stop is not the file's less its final CR LF"
cmp -n "$size" "$E2E_DIR/file-30" "$captured" || fail "the listing after the stop differs from the file's"

# Stopped in the middle of a chart of a million days: the state, asked once
# a second, brings the operator message on the cleared screen; enabled again
# and "R", the rest follows with no step lost or doubled. The chart goes too
# fast for the stop to be sure to land in its middle, so the program is
# suspended (SIGTSTP, taken between two lines once the relay that holds its
# job lets it go on), and the queue stops while it waits, for more than the
# second between two questions of the state. A stop in the middle of a
# write (SIGSTOP) would not do: the spooler gives up a document whose chunk
# stays unfinished for a second. Its reference is the batch chart's text (LF line ends, no form
# feed) made into the printer's bytes, which for 30 days is the device's
# listing less its last CR LF; a file target would take a minute here.
spooled_reference 30 >"$E2E_DIR/reference-30"
[ "$(stat -c %s "$E2E_DIR/reference-30")" = "$size" ] && cmp -n "$size" "$E2E_DIR/reference-30" "$E2E_DIR/file-30" ||
    fail "the reference made from the batch chart is not the device's listing less its last CR LF"
spooled_reference 1000000 >"$E2E_DIR/reference-long"
rm -f "$captured" "$SPOOLER_DIR/chart.out.titles"
# suspend_once_held PID: suspends the process while the relay holds its
# job, lets the job go on, and waits until the process has stopped.
suspend_once_held() {
    wait_until_held
    kill -TSTP "$1"
    release_relay
    wait_for is_stopped "$1"
}
start_relay hold
start_program sh "$(dirname "$0")/own_process_group.sh env PRINTER=chart CUPS_SERVER=$relayed_server $binary"
start_chart 3,5,1989 "$BIRTH" 1000000 a 2
pid=$(program_pid)
send_keys Enter
suspend_once_held "$pid" || fail "the chart was not suspended in its middle"
job_in_queue || fail "no job in the queue while the chart is printed"
cupsdisable chart || fail "cupsdisable failed"
sleep 1.2 # past the second after which the program asks the state again
kill -CONT "$pid"
wait_for messages_shown 1 || fail "no operator message after the queue stopped mid-chart"
screen_has "Do you want another chart" && fail "the chart ended before the stop was seen"
cupsenable chart || fail "cupsenable failed"
type_text "R"
send_keys Enter
E2E_TIMEOUT=120 finish_run
E2E_TIMEOUT=120 wait_for_jobs_done
wait_for captured_exists || fail "the queue printed nothing"
cmp "$E2E_DIR/reference-long" "$captured" || fail "the listing stopped mid-chart differs from its reference"

# A new window size while the scheduler takes nothing leaves the job alone:
# the wait is not cut short for it, and once the scheduler goes on the
# listing comes out complete, with no operator message.
rm -f "$captured" "$SPOOLER_DIR/chart.out.titles"
stall_spooler_mid_chart
pid=$(program_pid)
resize_pane 90 30
wait_for signal_pending "$pid" 28 || fail "the new window size did not reach the program"
sleep 0.5 # several looks at the pending signals by the waiting write
resize_pane 80 25
kill -CONT "$SPOOLER_PID"
E2E_TIMEOUT=120 finish_run
screen_has "DEVICE NOT READY" && fail "the new window size broke the job off"
E2E_TIMEOUT=120 wait_for_jobs_done
wait_for captured_exists || fail "the queue printed nothing"
cmp "$E2E_DIR/reference-long" "$captured" || fail "the listing resized during a stall differs from its reference"
rm -f "$E2E_DIR/reference-long" "$captured"

# The scheduler down when the chart starts: the operator message; started
# again (its queue kept), "R" and Enter print the whole listing.
stop_spooler
rm -f "$captured" "$SPOOLER_DIR/chart.out.titles"
print_chart 30 PRINTER=chart
send_keys Enter
wait_for messages_shown 1 || fail "no operator message while the scheduler is down"
start_spooler || fail "the private cupsd did not start again"
type_text "R"
send_keys Enter
finish_run
wait_for_jobs_done
wait_for captured_exists || fail "the queue printed nothing after the scheduler came back"
cmp -n "$size" "$E2E_DIR/file-30" "$captured" || fail "the listing after the restart differs from the file's"
[ "$(stat -c %s "$captured")" = "$size" ] || fail "the listing after the restart is not complete"

# Ctrl+C and SIGTERM in the middle of a chart, while the scheduler takes
# nothing (stopped with SIGSTOP once it holds a megabyte of the job, so the
# chart cannot end before): the program takes the signal at once, although
# its write waits on the scheduler. Once the scheduler goes on, the job is
# cancelled and nothing is printed: "*Break*" and status 130, or the end by
# SIGTERM, status 143.
rm -f "$captured" "$SPOOLER_DIR/chart.out.titles"
stall_spooler_mid_chart
kill -INT "$(program_pid)" # what Ctrl+C sends
wait_for signal_taken "$(program_pid)" 2 || fail "Ctrl+C waits while the scheduler takes nothing"
kill -CONT "$SPOOLER_PID"
wait_for_text "*Break*"
wait_for_text "Hit any key to return to system"
answer_report
[ "$(exit_status)" = 130 ] || fail "the exit status after Break is $(exit_status), not 130"
modes_unchanged
reset_session
wait_for_jobs_done
# Finished with nothing printed: the job was cancelled, not completed.
[ "$(lpstat -W completed -o chart | grep -c "^chart-")" = 5 ] || fail "the spooler never saw the job"
[ ! -e "$captured" ] || fail "the cancelled chart was printed ($(stat -c %s "$captured") bytes)"
stall_spooler_mid_chart
pid=$(program_pid)
kill -TERM "$pid"
wait_for signal_taken "$pid" 15 || fail "SIGTERM waits while the scheduler takes nothing"
kill -CONT "$SPOOLER_PID"
wait_for_exit
[ "$(exit_status)" = 143 ] || fail "the exit status after SIGTERM is $(exit_status), not 143"
reset_session
wait_for_jobs_done
[ "$(lpstat -W completed -o chart | grep -c "^chart-")" = 6 ] || fail "the spooler never saw the job"
[ ! -e "$captured" ] || fail "the chart ended by SIGTERM was printed"

# A destination the spooler does not know ends the program with the report,
# and with no note: the user named what was looked for.
print_chart 3 PRINTER=nosuch
send_keys Enter
wait_for_text "Device unavailable"
answer_report
wait_for_exit
[ "$(exit_status)" = 68 ] || fail "the exit status for an unknown destination is $(exit_status), not 68"
wait_for_text "PROMPT>"
screen_lacks "no printer:" || fail "a note for a destination the user named"
reset_session

# No printer anywhere (no destination named, no default one, no device):
# "Device unavailable", and after the terminal is back one line on standard
# error says what was looked for.
note="tripulsarium: no printer: no spooler destination and none of /dev/usb/lp0, /dev/lp0"
if [ -e /dev/usb/lp0 ] || [ -e /dev/lp0 ]; then
    test_printer_possible || skip "this machine has a printer device and no private mount namespace"
    WITHOUT_DEVICES=1 print_chart 3
else
    print_chart 3
fi
send_keys Enter
wait_for_text "Device unavailable"
wait_for_text "Hit any key to return to system"
screen_lacks "no printer:" || fail "the note is on the screen while the program runs"
answer_report
wait_for_exit
[ "$(exit_status)" = 68 ] || fail "the exit status is $(exit_status), not 68"
wait_for_text "PROMPT>"
# The pane wraps the note at 80 columns; rows joined, it stands right before
# the shell's prompt, after the report's last line.
screen_text | tr -d '\n' | grep -qF -- "to return to system${note}PROMPT>" ||
    fail "the note is not the one line between the report and the shell's prompt"
echo "PASS"
