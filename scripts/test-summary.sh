#!/usr/bin/env bash
# test-summary.sh JUNIT...: the outcome of the test runs whose JUnit reports
# (ctest --output-junit) are given, as one summary: each failed test by name
# with the last lines of its output, then, as the last line, CTest's own
# form of the summary over all the reports together:
#   100% tests passed, 0 tests failed out of 433
# Status 1 when a test failed, 2 when a report is missing.
set -euo pipefail
# How many lines of a failed test's output are shown.
TAIL_LINES=${TAIL_LINES:-25}
for report in "$@"; do
    [ -f "$report" ] || { echo "test-summary: no test report $report" >&2; exit 2; }
done
awk -v tail_lines="$TAIL_LINES" '
    function unescape(text) {
        gsub(/&lt;/, "<", text); gsub(/&gt;/, ">", text); gsub(/&quot;/, "\"", text)
        gsub(/&apos;/, "'"'"'", text); gsub(/&#10;/, "\n", text); gsub(/&amp;/, "\\&", text)
        return text
    }
    # The output of the failed test that just ended, its last lines.
    function showFailure(   first, i) {
        printf "failed: %s\n", name
        first = lines > tail_lines ? lines - tail_lines + 1 : 1
        for (i = first; i <= lines; i++) printf "    %s\n", unescape(line[i])
    }
    /<testcase / {
        total++
        name = ""
        if (match($0, /name="[^"]*"/)) name = unescape(substr($0, RSTART + 6, RLENGTH - 7))
        failed = $0 ~ /status="fail"/
        inOutput = 0; lines = 0
    }
    failed && /<system-out>/ { inOutput = 1; sub(/.*<system-out>/, "") }
    failed && inOutput {
        text = $0
        ended = sub(/<\/system-out>.*/, "", text)
        if (!ended || text != "") line[++lines] = text
        if (ended) inOutput = 0
    }
    /<\/testcase>/ { if (failed) { failures++; showFailure() } failed = 0 }
    END {
        if (total == 0) { print "no tests ran"; exit 1 }
        printf "%d%% tests passed, %d tests failed out of %d\n", int((total - failures) * 100 / total), failures, total
        exit failures > 0
    }
' "$@"
