#!/usr/bin/env bash
# The user's print options go with the chart's job as lp sends them: the
# defaults set on the destination in the scheduler (lpadmin -o NAME-default)
# and the options kept for an instance of it in ~/.cups/lpoptions. Read back
# from the options the scheduler hands the queue's backend with the job, and
# compared with those of a job that lp sends to the same destination.
# Usage: bash spooler_options_test.sh path/to/tripulsarium (as root)
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
# shellcheck source=private_spooler.sh
source "$(dirname "$0")/private_spooler.sh"
binary=$(realpath "$1")
start_capture_spooler
BIRTH=1,12,1988
options_file=$captured.options

# job_options: the last job's options, one name=value a line, sorted, less
# those that name the job itself (its id, times, host, document name).
job_options() {
    tail -n 1 "$options_file" | tr ' ' '\n' |
        grep -Ev '^(job-uuid|job-originating-host-name|date-time-at-[a-z]+|time-at-[a-z]+|document-name-supplied)=' |
        sort
}

# has_option NAME=VALUE: the last job carries it.
has_option() { job_options | grep -qxF -- "$1"; }

jobs_printed() { [ -s "$options_file" ] && [ "$(wc -l <"$options_file")" -ge "$1" ]; }

# chart_job DESTINATION: the 3-day chart printed on DESTINATION; its options
# end up in $E2E_DIR/chart-options.
chart_job() {
    local before=0
    [ -f "$options_file" ] && before=$(wc -l <"$options_file")
    print_chart 3 PRINTER="$1"
    send_keys Enter
    finish_run
    wait_for_jobs_done
    wait_for jobs_printed $((before + 1)) || fail "the chart on $1 was not printed"
    job_options >"$E2E_DIR/chart-options"
}

# lp_job DESTINATION: a job that lp sends there; its options end up in
# $E2E_DIR/lp-options.
lp_job() {
    local before
    before=$(wc -l <"$options_file")
    printf 'x\r\n' | lp -d "$1" >/dev/null || fail "lp could not print on $1"
    wait_for_jobs_done
    wait_for jobs_printed $((before + 1)) || fail "lp's job on $1 was not printed"
    job_options >"$E2E_DIR/lp-options"
}

expect_options_of_lp() {
    diff "$E2E_DIR/lp-options" "$E2E_DIR/chart-options" >&2 ||
        fail "the chart's job on $1 does not carry the options of lp's job there"
}

# The destination's defaults, set in the scheduler.
lpadmin -p chart -o cpi-default=12 -o page-left-default=30 || fail "lpadmin could not set the defaults"
chart_job chart
for option in cpi=12 page-left=30; do
    has_option "$option" || fail "the chart's job does not carry $option: $(job_options | tr '\n' ' ')"
done
lp_job chart
expect_options_of_lp chart

# An instance's options in ~/.cups/lpoptions, over the destination's own.
lpoptions -p chart/wide -o lpi=8 -o media=a4 -o cpi=15 || fail "lpoptions could not keep the instance's options"
chart_job chart/wide
for option in lpi=8 media=a4 cpi=15 page-left=30; do
    has_option "$option" || fail "the chart's job on chart/wide does not carry $option: $(job_options | tr '\n' ' ')"
done
lp_job chart/wide
expect_options_of_lp chart/wide

# The plain destination is not the instance: none of its options go there.
chart_job chart
has_option lpi=8 && fail "the instance's options went with a job on the plain destination"
has_option cpi=12 || fail "the destination's cpi is lost after the instance's job"

echo "PASS"
