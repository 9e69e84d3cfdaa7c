#!/usr/bin/env bash
# check-skips.sh JUNIT...: names every test that CTest skipped in the given
# JUnit reports (ctest --output-junit), with the reason the test gave. With
# CI=true a skip is a failure, since CI installs everything the tests need
# and runs as root; elsewhere (a machine without root, say) skips are only
# listed.
set -euo pipefail
skipped=0
for report in "$@"; do
    [ -f "$report" ] || { echo "check-skips: no test report $report" >&2; exit 2; }
    # One line per skipped test: its name, a tab, the reason it printed.
    while IFS=$'\t' read -r name reason; do
        echo "skipped: $name${reason:+ ($reason)}"
        skipped=$((skipped + 1))
    done < <(awk '
        /<testcase / {
            if (match($0, /name="[^"]*"/)) name = substr($0, RSTART + 6, RLENGTH - 7)
            skip = 0; reason = ""
        }
        /<skipped/ { skip = 1 }
        # An end-to-end script says "SKIP: reason"; GoogleTest says
        # "file:line: Skipped" with the reason on the next line.
        skip && gtestReason && reason == "" { reason = $0 }
        { gtestReason = skip && /: Skipped$/ }
        skip && /SKIP: / && reason == "" { reason = substr($0, index($0, "SKIP: ") + 6) }
        skip { sub(/<\/?system-out>/, "", reason) }
        /<\/testcase>/ { if (skip) printf "%s\t%s\n", name, reason; skip = 0 }
    ' "$report")
done
if ((skipped)); then
    if [ "${CI:-}" = true ]; then
        echo "check-skips: $skipped test(s) skipped; in CI every test must run" >&2
        exit 1
    fi
    echo "check-skips: $skipped test(s) skipped (a failure when CI=true)"
fi
