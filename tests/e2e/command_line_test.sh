#!/usr/bin/env bash
# The command line of the real binary: help, version, refused lines, batch
# charts on standard output, and failed writes there.
set -u
binary=$1
# shellcheck source=batch_support.sh
source "$(dirname "$0")/batch_support.sh"

# run ARGS...: status in $status, standard output and error in files.
run() { "$binary" "$@" >"$dir/out" 2>"$dir/err" </dev/null; status=$?; }

run --help
[ "$status" = 0 ] || fail "--help exits $status"
grep -q -- '--chart \[--birth=DATE|--who=NAME\] \[--start=DATE\]' "$dir/out" || fail "--help shows no usage"
[ -s "$dir/err" ] && fail "--help writes on standard error"

run -V
[ "$status" = 0 ] || fail "-V exits $status"
grep -qxE 'tripulsarium [0-9]+\.[0-9]+\.[0-9]+' "$dir/out" || fail "-V says $(cat "$dir/out")"

for words in "--foo" "stray" "-x" "--chart --start=3,5,1989" "--chart --birth=1989-3-5" "--chart --start=3,5,1989 --birth=1,12,1988 --days=0"; do
    # shellcheck disable=SC2086
    run $words
    [ "$status" = 2 ] || fail "'$words' exits $status"
    [ -s "$dir/out" ] && fail "'$words' writes on standard output"
    grep -q '^tripulsarium: ' "$dir/err" || fail "'$words' says $(cat "$dir/err")"
done
run --foo
[ "$(cat "$dir/err")" = "tripulsarium: unrecognized option '--foo'
Try 'tripulsarium --help'." ] || fail "--foo says $(cat "$dir/err")"
run --chart --start=3,5,1989 --birth=1,12,1988 --days=0
[ "$(wc -l <"$dir/err")" = 1 ] || fail "a refused value takes more than one line"
grep -q -- '--days' "$dir/err" || fail "the refusal does not name --days"

# What the user typed comes back quoted, its control bytes escaped: nothing
# of it reaches the terminal raw. In a UTF-8 locale its letters stay letters.
run --chart --start=3,5,1989 --birth=1,12,1988 --days=$'\e]0;PWNED\a\e[2J'
[ "$status" = 2 ] || fail "a value with escape sequences exits $status"
[ "$(cat "$dir/err")" = "tripulsarium: --days=''\$'\\033'']0;PWNED'\$'\\a\\033''[2J': expected one number" ] ||
    fail "a value with escape sequences says $(cat -v "$dir/err")"
for words in $'--\e[2J' $'-\e' $'\e[2J' $'--printer\e[2J'; do
    run "$words"
    [ "$status" = 2 ] || fail "$(printf %q "$words") exits $status"
    grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$dir/err" && fail "$(printf %q "$words") says $(cat -v "$dir/err")"
done
run --chart --start=3,5,1989 --birth=1,12,1988 -o $'\e[2J/chart'
[ "$(cat "$dir/err")" = "tripulsarium: cannot create ''\$'\\033''[2J/chart': No such file or directory" ] ||
    fail "an output file with escape sequences says $(cat -v "$dir/err")"
LC_ALL=C.UTF-8 run --chart --start=3,5,1989 --birth=$'\xc3\xa9\x9b'
[ "$(cat "$dir/err")" = "tripulsarium: --birth='"$'\xc3\xa9'"'\$'\\233': expected M,D,Y or YYYY-MM-DD (for example 3,5,1989 or 1989-03-05)" ] ||
    fail "a UTF-8 value says $(cat -v "$dir/err")"

chart=(--chart --start=3,5,1989 --birth=1,12,1988 --days=10)
run "${chart[@]}"
[ "$status" = 0 ] || fail "batch text exits $status"
[ "$(wc -l <"$dir/out")" = 21 ] || fail "batch text has $(wc -l <"$dir/out") lines"
grep -q $'[\r\f]' "$dir/out" && fail "batch text holds CR or FF"
grep -q '^Sun  Mar 5  1989 ' "$dir/out" || fail "batch text lacks the first day line"

run "${chart[@]}" --format=csv
# The same chart with its dates in ISO 8601, byte for byte.
"$binary" --chart --start=1989-03-05 --birth=1988-01-12 --days=10 --format=csv >"$dir/iso" 2>&1 ||
    fail "ISO dates: $(cat "$dir/iso")"
cmp -s "$dir/out" "$dir/iso" || fail "the chart of ISO dates differs: $(diff "$dir/out" "$dir/iso")"
[ "$status" = 0 ] || fail "batch csv exits $status"
[ "$(wc -l <"$dir/out")" = 11 ] || fail "batch csv has $(wc -l <"$dir/out") lines"

run "${chart[@]}" --format=json
[ "$status" = 0 ] || fail "batch json exits $status"
if command -v python3 >/dev/null; then
    python3 -c 'import json,sys; d=json.load(sys.stdin); assert len(d["days"]) == 10, d' <"$dir/out" ||
        fail "batch json does not parse"
fi

# -o - is standard output, whatever the format; ./- is a file of that name.
for format in text csv json svg; do
    "$binary" "${chart[@]}" --format=$format >"$dir/plain" 2>&1 || fail "--format=$format exits $?"
    run "${chart[@]}" --format=$format -o -
    [ "$status" = 0 ] || fail "-o - with --format=$format exits $status: $(cat "$dir/err")"
    cmp -s "$dir/plain" "$dir/out" || fail "-o - with --format=$format writes another chart"
done
[ -e ./- ] && fail "a file named - stands in the test's folder"
(cd "$dir" && "$binary" "${chart[@]}" --format=svg -o ./-) || fail "-o ./- exits $?"
cmp -s "$dir/-" "$dir/plain" || fail "-o ./- is not the chart"
# PNG is still not written on a terminal through -o -.
if command -v script >/dev/null; then
    script -qec "$binary ${chart[*]} --format=png -o -" /dev/null >"$dir/png" 2>&1
    grep -q 'terminal' "$dir/png" || fail "png to a terminal through -o - says $(cat -v "$dir/png")"
fi

# An ISO 8601 date must be a day of the calendar; the dialog's form keeps the
# dialog's bounds.
run --chart --start=2027-02-31 --birth=1988-01-12 --days=3
[ "$status" = 2 ] || fail "--start=2027-02-31 exits $status"
[ -s "$dir/out" ] && fail "--start=2027-02-31 writes on standard output"
[ "$(cat "$dir/err")" = "tripulsarium: --start=2027-02-31: not a day of the calendar: February 2027 has 28 days" ] ||
    fail "--start=2027-02-31 says $(cat "$dir/err")"
run --chart --start=2,31,2027 --birth=1988-01-12 --days=1 --format=csv
[ "$status" = 0 ] || fail "--start=2,31,2027 exits $status: $(cat "$dir/err")"
[ "$(sed -n 2p "$dir/out" | cut -d, -f1)" = 2027-03-03 ] || fail "2,31,2027 is not carried to March 3: $(cat "$dir/out")"

# Without --start the chart starts today, on the calendar of the user's time
# zone: 26 hours apart, these two zones are never on the same date. The
# date is read before and after, in case midnight falls between.
for zone in XYZ-14 ABC+12; do
    before=$(TZ=$zone date +%F)
    TZ=$zone run --chart --birth=1,12,1988 --days=1 --format=csv
    after=$(TZ=$zone date +%F)
    [ "$status" = 0 ] || fail "a chart from today exits $status: $(cat "$dir/err")"
    first=$(sed -n 2p "$dir/out" | cut -d, -f1)
    [ "$first" = "$before" ] || [ "$first" = "$after" ] || fail "TZ=$zone: the chart starts $first, today is $before"
    dates+=("$first")
done
[ "${dates[0]}" != "${dates[1]}" ] || fail "both time zones start the chart on ${dates[0]}"

# A full disk: a message and 74, never success.
"$binary" "${chart[@]}" >/dev/full 2>"$dir/err"
status=$?
[ "$status" = 74 ] || fail "a write error exits $status"
grep -qx 'tripulsarium: write error: No space left on device' "$dir/err" || fail "write error says $(cat "$dir/err")"

# A parent that made the pipe non-blocking and reads it slowly: the program
# waits for room, and the chart comes whole.
long_chart=(--chart --start=3,5,1989 --birth=1,12,1988 --days=5000)
"$binary" "${long_chart[@]}" >"$dir/blocking" 2>/dev/null || fail "a long chart exits $?"
perl -MFcntl -e '
    my ($out, $err) = @ARGV[0, 1];
    pipe(my $reader, my $writer) or die;
    fcntl($writer, F_SETFL, fcntl($writer, F_GETFL, 0) | O_NONBLOCK) or die;
    my $pid = fork();
    if ($pid == 0) {
        close $reader;
        open(STDOUT, ">&", $writer) or die;
        open(STDERR, ">", $err) or die;
        exec @ARGV[2 .. $#ARGV] or die;
    }
    close $writer;
    open(my $copy, ">", $out) or die;
    while (sysread($reader, my $chunk, 4096)) {
        print $copy $chunk;
        select(undef, undef, undef, 0.002);
    }
    waitpid($pid, 0);
    exit($? >> 8);
' "$dir/nonblocking" "$dir/err" "$binary" "${long_chart[@]}"
status=$?
[ "$status" = 0 ] || fail "a slowly read non-blocking pipe exits $status: $(cat "$dir/err")"
cmp -s "$dir/blocking" "$dir/nonblocking" || fail "the chart on a non-blocking pipe differs"

# A closed pipe: ended by SIGPIPE, quietly, however long the chart.
"$binary" --chart --start=3,5,1989 --birth=1,12,1988 --days=1E+30 2>"$dir/err" | head -n 1 >/dev/null
status=${PIPESTATUS[0]}
[ "$status" = $((128 + 13)) ] || fail "a closed pipe exits $status"
[ -s "$dir/err" ] && fail "a closed pipe says $(cat "$dir/err")"
# Even when whoever started it ignores SIGPIPE.
(trap '' PIPE; "$binary" --chart --start=3,5,1989 --birth=1,12,1988 --days=1E+30 --format=csv 2>"$dir/err" | head -n 1 >/dev/null; echo "${PIPESTATUS[0]}" >"$dir/status")
[ "$(cat "$dir/status")" = $((128 + 13)) ] || fail "a closed pipe with SIGPIPE ignored exits $(cat "$dir/status")"
[ -s "$dir/err" ] && fail "a closed pipe with SIGPIPE ignored says $(cat "$dir/err")"
exit 0
