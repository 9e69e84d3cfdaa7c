#!/usr/bin/env bash
# The summary of JUnit reports as CTest writes them: each failed test named
# with the end of its output (XML escapes undone), then CTest's summary line
# over all the reports as the last line; status 1 with a failure, 0 without,
# 2 for a missing report.
# Usage: bash test_summary_test.sh path/to/test-summary.sh
set -uo pipefail
summary=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat >"$dir/failed.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="Linux" tests="3" failures="1" disabled="0" skipped="1" hostname="h" time="0" timestamp="t">
	<testcase name="e2e.printer_device_test" classname="e2e.printer_device_test" time="0.01" status="notrun">
		<skipped message="SKIP_RETURN_CODE=77"/>
		<system-out>SKIP: no private mount namespace for a test printer device here
</system-out>
	</testcase>
	<testcase name="ScreenFixture.Rows" classname="ScreenFixture.Rows" time="0.01" status="fail">
		<failure message="Failed"/>
		<system-out>[ RUN      ] ScreenFixture.Rows
tests/screen_test.cpp:12: Failure
Expected: rows &lt; 25 &amp;&amp; "x"
[  FAILED  ] ScreenFixture.Rows (0 ms)
</system-out>
	</testcase>
	<testcase name="e2e.terminal_sigterm_test" classname="e2e.terminal_sigterm_test" time="0.3" status="fail">
		<failure message="Failed"/>
		<system-out>FAIL: the terminal was not restored</system-out>
	</testcase>
</testsuite>
XML
sed -e 's/status="fail"/status="run"/' -e '/<failure/d' "$dir/failed.xml" >"$dir/passed.xml"

out=$(bash "$summary" "$dir/passed.xml" "$dir/failed.xml")
[ $? = 1 ] || fail "a failed test does not fail the summary: $out"
expected='failed: ScreenFixture.Rows
    [ RUN      ] ScreenFixture.Rows
    tests/screen_test.cpp:12: Failure
    Expected: rows < 25 && "x"
    [  FAILED  ] ScreenFixture.Rows (0 ms)
failed: e2e.terminal_sigterm_test
    FAIL: the terminal was not restored
66% tests passed, 2 tests failed out of 6'
[ "$out" = "$expected" ] || fail "the summary with failures is not as expected: $out"

out=$(TAIL_LINES=1 bash "$summary" "$dir/failed.xml")
[ "$(sed -n 2p <<<"$out")" = "    [  FAILED  ] ScreenFixture.Rows (0 ms)" ] ||
    fail "only the last line of the output was to be shown: $out"

out=$(bash "$summary" "$dir/passed.xml" "$dir/passed.xml") || fail "a run without failures fails: $out"
[ "$out" = "100% tests passed, 0 tests failed out of 6" ] || fail "the summary of a clean run says \"$out\""

bash "$summary" "$dir/passed.xml" "$dir/missing.xml" >/dev/null 2>&1
[ $? = 2 ] || fail "a missing report is not an error"
echo "PASS"
