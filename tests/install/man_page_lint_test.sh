#!/usr/bin/env bash
# The manual page passes the man page linter without a word (mandoc, else
# groff's warnings); skipped when neither is installed. As a reader sees
# it (mandoc's or groff's rendering), its sentences keep their spaces, and
# --help names every exit status that its EXIT STATUS section lists.
# Usage: bash man_page_lint_test.sh PAGE PROGRAM
set -u
page=$1
program=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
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
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "BATCH FORMATS" PRINTING "EXIT STATUS" ENVIRONMENT FILES EXAMPLES BUGS \
    "SEE ALSO"; do
    grep -qx "\.SH \"\?$section\"\?" "$page" || { echo "FAIL: no section $section" >&2; exit 1; }
done
grep -q '@PROJECT_VERSION@' "$page" && { echo "FAIL: the version is not filled in" >&2; exit 1; }

if command -v mandoc >/dev/null; then
    text=$(mandoc -Tascii "$page" | col -b)
else
    text=$(groff -man -Tascii -P-cbou "$page")
fi
# A word in bold or italic right before a closing bracket and a comma must
# not swallow the words after it.
grep -nE '[a-z]\),[a-zA-Z]' <<<"$text" && fail "words run together in the rendered page"
grep -q 'gcal(1)' <<<"$text" || fail "SEE ALSO does not name gcal(1)"
# The statuses: the tags of EXIT STATUS that are numbers.
statuses=$(sed -n '/^EXIT STATUS/,/^[A-Z]/p' <<<"$text" | grep -oE '^ {7}[0-9]+ ' | tr -d ' ')
[ "$(wc -w <<<"$statuses")" -ge 5 ] || fail "EXIT STATUS lists only: $statuses"
help=$("$program" --help) || fail "--help fails"
exits=$(sed -n '/^Exit status/,/^Full/p' <<<"$help")
for status in $statuses; do
    grep -qw "$status" <<<"$exits" || fail "--help does not name exit status $status: $exits"
done
exit 0
