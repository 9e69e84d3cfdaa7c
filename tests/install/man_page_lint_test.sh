#!/usr/bin/env bash
# The manual page passes the man page linter without a word (mandoc, else
# groff's warnings); skipped when neither is installed.
set -u
page=$1
if command -v mandoc >/dev/null; then
    report=$(mandoc -Tlint -Wstyle "$page" 2>&1)
elif command -v groff >/dev/null; then
    report=$(groff -man -ww -z "$page" 2>&1)
else
    echo "SKIP: neither mandoc nor groff is installed"
    exit 77
fi
if [ -n "$report" ]; then
    echo "FAIL: the linter reports:" >&2
    echo "$report" >&2
    exit 1
fi
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "BATCH FORMATS" PRINTING "EXIT STATUS" ENVIRONMENT FILES EXAMPLES; do
    grep -qx "\.SH \"\?$section\"\?" "$page" || { echo "FAIL: no section $section" >&2; exit 1; }
done
grep -q '@PROJECT_VERSION@' "$page" && { echo "FAIL: the version is not filled in" >&2; exit 1; }
exit 0
