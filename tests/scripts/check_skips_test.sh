#!/usr/bin/env bash
# The skip check on JUnit reports as CTest writes them: every skipped test
# named with its reason, status 1 with CI=true, 0 without; no skips, no word.
# Usage: bash check_skips_test.sh path/to/check-skips.sh
set -uo pipefail
check=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat >"$dir/skips.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="Linux" tests="4" failures="0" disabled="0" skipped="2" hostname="h" time="0" timestamp="t">
	<testcase name="e2e.printer_device_test" classname="e2e.printer_device_test" time="0.01" status="notrun">
		<skipped message="SKIP_RETURN_CODE=77"/>
		<system-out>SKIP: no private mount namespace for a test printer device here
</system-out>
	</testcase>
	<testcase name="ScreenFixture.Rows" classname="ScreenFixture.Rows" time="0.01" status="run">
		<system-out>[ RUN      ] ScreenFixture.Rows
</system-out>
	</testcase>
	<testcase name="SpoolerTest.JobIsCancelled" classname="SpoolerTest.JobIsCancelled" time="0.01" status="notrun">
		<skipped message="Regular expression found in output: \[  SKIPPED \]"/>
		<system-out>[ RUN      ] SpoolerTest.JobIsCancelled
tests/platform/spooler_test.cpp:20: Skipped
no cupsd on this machine
[  SKIPPED ] SpoolerTest.JobIsCancelled (0 ms)
</system-out>
	</testcase>
	<testcase name="e2e.terminal_sigterm_test" classname="e2e.terminal_sigterm_test" time="0.3" status="run">
		<system-out>PASS
</system-out>
	</testcase>
</testsuite>
XML
sed -e '/<skipped/d' -e 's/status="notrun"/status="run"/' "$dir/skips.xml" >"$dir/clean.xml"

expected="skipped: e2e.printer_device_test (no private mount namespace for a test printer device here)
skipped: SpoolerTest.JobIsCancelled (no cupsd on this machine)"

out=$(CI=true bash "$check" "$dir/clean.xml" "$dir/skips.xml" 2>&1)
[ $? = 1 ] || fail "CI=true with skips does not fail: $out"
[ "$(grep '^skipped:' <<<"$out")" = "$expected" ] || fail "the skips are not named as expected: $out"

out=$(CI= bash "$check" "$dir/skips.xml" 2>&1) || fail "skips outside CI fail the run: $out"
[ "$(grep '^skipped:' <<<"$out")" = "$expected" ] || fail "the skips are not named outside CI: $out"

out=$(CI=true bash "$check" "$dir/clean.xml" 2>&1) || fail "a run without skips fails: $out"
[ -z "$out" ] || fail "a run without skips says \"$out\""

CI=true bash "$check" "$dir/missing.xml" 2>/dev/null
[ $? = 2 ] || fail "a missing report is not an error"
echo "PASS"
