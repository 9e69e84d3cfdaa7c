#!/usr/bin/env bash
# --chart --printer with a device or file as the target: the file gets the
# listing that option 2 of the program prints, byte for byte, added at its
# end; nothing comes on standard output. A printer failure ends the chart
# with the error's message on standard error and its number as the status.
# Usage: bash batch_printer_file_test.sh path/to/tripulsarium
set -u
binary=$1
# shellcheck source=batch_support.sh
source "$(dirname "$0")/batch_support.sh"
chart=(--chart --start=3,5,1989 --birth=1,12,1988 --days=40)

# The reference: option 2 of the program itself, keys from a pipe.
printf ' 3,5,1989\n1,12,1988\n40\na\n2\n\nn' | "$binary" --printer="$dir/interactive" >/dev/null 2>&1 ||
    fail "the program's option 2 failed"
[ -s "$dir/interactive" ] || fail "option 2 printed nothing"

for round in 1 2; do
    "$binary" "${chart[@]}" --printer="$dir/batch" >"$dir/out" 2>"$dir/err"
    status=$?
    [ "$status" = 0 ] || fail "round $round exits $status: $(cat "$dir/err")"
    [ -s "$dir/out" ] && fail "round $round writes on standard output"
    [ -s "$dir/err" ] && fail "round $round writes on standard error: $(cat "$dir/err")"
    cat "$dir/interactive" >>"$dir/expected"
    cmp "$dir/expected" "$dir/batch" || fail "after round $round the file is not the listing, $round times"
done
# The listing ends with a form feed and its line end, as on paper.
[ "$(tail -c 3 "$dir/batch" | od -An -c | tr -d ' ')" = '\f\r\n' ] || fail "the listing does not end with FF CR LF"

# Failures: the message names the printer and says what happened.
# expect_failure STATUS MESSAGE ARGS...
expect_failure() {
    local want=$1 message=$2
    shift 2
    "$binary" "$@" >"$dir/out" 2>"$dir/err" </dev/null
    status=$?
    [ "$status" = "$want" ] || fail "'$*' exits $status, not $want: $(cat "$dir/err")"
    [ -s "$dir/out" ] && fail "'$*' writes on standard output"
    [ "$(head -n 1 "$dir/err")" = "$message" ] || fail "'$*' says $(cat "$dir/err")"
}
expect_failure 76 "tripulsarium: printing on '$dir/missing/listing': Path not found" \
    "${chart[@]}" --printer="$dir/missing/listing"
mkdir "$dir/folder"
expect_failure 75 "tripulsarium: printing on '$dir/folder': Path/File access error" "${chart[@]}" --printer="$dir/folder"
# A device that fails in the middle of the listing: /dev/full takes nothing.
expect_failure 27 "tripulsarium: printing on '/dev/full': Out of paper" "${chart[@]}" --printer=/dev/full
# The printer takes the listing only: no CSV or JSON there.
expect_failure 2 "tripulsarium: --printer prints the text and pdf formats only" "${chart[@]}" --format=csv --printer="$dir/x"
[ -e "$dir/x" ] && fail "a refused line made the file"
exit 0
