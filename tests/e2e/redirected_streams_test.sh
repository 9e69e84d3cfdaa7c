#!/usr/bin/env bash
# The program with redirected standard input and output: the transcript of a
# whole run, and input that ends while the program waits for a key, at every
# kind of prompt.
# Usage: bash redirected_streams_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")
transcript="$E2E_DIR/transcript"
errors="$E2E_DIR/stderr"

# No terminal here: a failure shows the transcript's end instead of a screen.
fail() {
    echo "FAIL: $*" >&2
    echo "--- end of the transcript:" >&2
    tail -n 30 "$transcript" >&2
    exit 1
}

# run_redirected INPUT: the program fed INPUT (printf escapes), the status in
# $status; it must end by itself well within the bound.
run_redirected() {
    # shellcheck disable=SC2059
    printf "$1" | timeout 20 "$binary" >"$transcript" 2>"$errors"
    status=$?
    [ "$status" = 124 ] && fail "the program hung on the input $1"
}

# The road example: title, dialog, summary and menu, chart, question and
# farewell, each a page; CR LF and LF both end an answer.
run_redirected ' 3,5,1989\r\n1,12,1988\n10\na\n1x\rqn'
[ "$status" = 0 ] || fail "the road example ended with $status"
[ -s "$errors" ] && fail "a note on standard error after the road example"
[ "$(grep -c $'^\f$' "$transcript")" = 6 ] || fail "not six pages in the road example's transcript"
[ "$(tail -n 1 "$transcript")" = $'\f' ] || fail "the transcript does not end with a form feed line"
grep -q ' $' "$transcript" && fail "trailing blanks in the transcript"
grep -q $'\r' "$transcript" && fail "a carriage return in the transcript"
# No page ends with blank rows before its form feed line.
grep -B 1 $'^\f$' "$transcript" | grep -q '^$' && fail "blank rows at the bottom of a page"
expect_line() { grep -qxF -- "$1" "$transcript" || fail "no line \"$1\" in the transcript"; }
grep -q "^           ╔═*╗$" "$transcript" || fail "no box top line in the transcript"
expect_line "Enter Starting Date for Chart (EX 1,12,1988):? 3,5,1989"
expect_line "Enter Your Date of Birth (EX 1,12,1988):? 1,12,1988"
expect_line "How many days do you want displayed? 10"
expect_line "                               Enter selection:? a"
expect_line "Your Birthday is January 12  1988"
expect_line "You were born on a Tuesday, 418 days ( 1.14 years) ago."
expect_line "Your Biorhythm Cycles from:"
expect_line "March 5  1989 TO March 14  1989"
expect_line "                             1- Send chart to SCREEN"
expect_line "                             2- Send chart to PRINTER"
expect_line "                              Enter Selection Number"
expect_line "DATE                   (-)            (X)              (+)"
expect_line "                           Press RETURN to continue"
expect_line "                        Do you want another chart (Y/N)"
expect_line "                            ║ Program terminated ║"
# The chart page: the legend, the header, an empty line, the 10 day lines in
# order, an empty line and the prompt.
chart_page=$(awk 'BEGIN { RS = "\f\n" } /SYMBOLS/ { printf "%s", $0 }' "$transcript")
expected_chart=$(cat "$(dirname "$0")/data/road_example_chart_screen.txt")
[ "$chart_page" = "$expected_chart" ] || fail "the chart page differs:
$chart_page"

# A chart longer than the screen: the rows that scroll off are written as they
# leave, so every one of its 100 day lines is in the transcript once.
run_redirected ' 3,5,1989\n1,12,1988\n100\np\n1\rn'
[ "$status" = 0 ] || fail "the 100-day chart ended with $status"
[ "$(grep -cE '^(Mon|Tue|Wed|Thu|Fri|Sat|Sun) ' "$transcript")" = 100 ] || fail "not 100 day lines in the transcript"
grep -q '^Sun 5 ' "$transcript" || fail "no first day line"
grep -q '^Mon 12 ' "$transcript" || fail "no last day line (June 12 1989)"

# Input that ends while a key is awaited, at each kind of wait: status 1 and
# a one-line note on standard error, at once.
while IFS='|' read -r input where; do
    run_redirected "$input"
    [ "$status" = 1 ] || fail "input ending $where gave status $status, not 1"
    grep -q "input ended" "$errors" || fail "no note on standard error for input ending $where"
    [ "$(wc -l <"$errors")" = 1 ] || fail "the note for input ending $where is not one line"
done <<'CASES'
|at the title screen
 |at the start date
 3,5,19|in the middle of the start date
 3,5,1989\n1,12,|in the middle of the birth date
 3,5,1989\n1,12,1988\n|at the day count
 3,5,1989\n1,12,1988\n10\n|at the selection
 3,5,1989\n1,12,1988\n10\na\n|at the destination menu
 3,5,1989\n1,12,1988\n10\na\n1|at the chart's closing prompt
 3,5,1989\n1,12,1988\n10\na\n2|at the printer readiness box
 3,5,1989\n1,12,1988\n10\na\n1\r|at the another-chart question
CASES
echo "PASS"
