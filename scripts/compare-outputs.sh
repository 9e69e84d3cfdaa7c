#!/usr/bin/env bash
# Runs the same requests through two builds of the program and compares what
# each writes: standard output, standard error, the exit status and, for the
# printer, the listing added to a file target.
#
#   bash scripts/compare-outputs.sh OLD_BINARY NEW_BINARY
#
# The requests are batch charts in every format (the picture formats with
# PICTURES=1), batch listings sent to a file, and interactive runs fed their
# keys through a pipe (the transcript of a screen chart, and a printed chart).
# They are drawn from a fixed seed (SEED, default 1) and cover each cycle
# selection, whole and fractional dates and counts, counts of 0 and below,
# years past 9999, day counts across 2^24 and long charts. COUNT (default
# 3000) sets the number of batch requests; a tenth as many interactive runs
# follow, and a thirtieth as many screen charts on a terminal (a pty, driven
# by bench/pty_session of NEW's build, or PTY_SESSION; without colour, which
# the older build may not have): the bytes the terminal receives. Prints the
# first differences and ends with a count of each.
set -euo pipefail
[ $# -eq 2 ] || {
    echo "usage: $0 OLD_BINARY NEW_BINARY" >&2
    exit 2
}
old=$(realpath "$1")
new=$(realpath "$2")
COUNT=${COUNT:-3000}
RANDOM=${SEED:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pty=${PTY_SESSION:-$(dirname "$new")/bench/pty_session}
[ -x "$pty" ] || echo "no $pty: no screen charts on a terminal compared" >&2

formats=(text csv json)
[ "${PICTURES:-0}" = 1 ] && formats+=(svg png pdf)
# Where both builds have them: today at a glance, and the calendar file
# (its stamp fixed by SOURCE_DATE_EPOCH); no configuration file of the
# user's in the way.
both_have() { "$old" --help | grep -q -- "$1" && "$new" --help | grep -q -- "$1"; }
glances=0
both_have --today && glances=1
both_have '|ics|' && formats+=(ics)
export SOURCE_DATE_EPOCH=1800000000 XDG_CONFIG_HOME=$work/no-config
selections=(P S I A p a)
glance_formats=(text json)

pick() {
    local -n list=$1
    printf '%s' "${list[RANDOM % ${#list[@]}]}"
}

# A date as the dialog reads it, or in ISO form; now and then with
# fractional parts, far in the future, or far past the birth.
randomDate() {
    local month=$((RANDOM % 12 + 1)) day=$((RANDOM % 31 + 1)) year=$((1900 + RANDOM % 200))
    case $((RANDOM % 12)) in
        0) printf '%s.%s,%s,%s' "$month" $((RANDOM % 100)) "$day" "$year" ;;
        1) printf '%s,%s.%s,%s' "$month" "$day" $((RANDOM % 100)) "$year" ;;
        2) printf '%s,%s,%s' "$month" "$day" $((9990 + RANDOM % 3000)) ;;
        3) printf '%04d-%02d-%02d' "$year" "$month" $((RANDOM % 28 + 1)) ;;
        4) printf '%s,%s,%s' "$month" "$day" $((47000 + RANDOM % 1000)) ;;
        *) printf '%s,%s,%s' "$month" "$day" "$year" ;;
    esac
}

randomDays() {
    case $((RANDOM % 14)) in
        0) printf '%s.%s' $((RANDOM % 40)) $((RANDOM % 100)) ;;
        1) printf '0' ;;
        2) printf -- '-%s' $((RANDOM % 5 + 1)) ;;
        3) printf '%s' $((RANDOM % 200000 + 1)) ;;
        4) printf '0.%s' $((RANDOM % 100)) ;;
        5) printf '%s' $((RANDOM % 3000 + 300)) ;;
        *) printf '%s' $((RANDOM % 400 + 1)) ;;
    esac
}

# One request a line: a kind, then its arguments.
{
    for ((i = 0; i < COUNT; i++)); do
        start=$(randomDate)
        birth=$(randomDate)
        [ $((RANDOM % 8)) = 0 ] && birth=1,1,1583
        days=$(randomDays)
        cycles=$(pick selections)
        if [ $((RANDOM % 10)) = 0 ]; then
            echo "listing --chart --start=$start --birth=$birth --days=$days --cycles=$cycles"
        else
            echo "batch --chart --start=$start --birth=$birth --days=$days --cycles=$cycles --format=$(pick formats)"
        fi
    done
    # Charts that run across 2^24 days since birth and up from -2^24, long
    # ones, ones across the birth date (counts through 0, 9, 99, ... from
    # either side), from birthdays on the 31st and on leap days, into the
    # years past 9999, years near 2^24, and of every selection.
    for format in text csv json; do
        echo "batch --chart --start=4,20,47500 --birth=1,1,1583 --days=40000 --cycles=A --format=$format"
        echo "batch --chart --start=3,5,1989 --birth=1,12,1988 --days=1000000 --cycles=A --format=$format"
        echo "batch --chart --start=1,1,1800 --birth=11,30,47735 --days=20000 --cycles=S --format=$format"
        echo "batch --chart --start=10,1,1987 --birth=1,12,1988 --days=300000 --cycles=I --format=$format"
        echo "batch --chart --start=1,5,1989 --birth=12,31,1960 --days=5000 --cycles=P --format=$format"
        echo "batch --chart --start=1,5,1989 --birth=2,29,1960 --days=5000 --cycles=A --format=$format"
        echo "batch --chart --start=6,1,9995 --birth=1,12,1988 --days=20000 --cycles=A --format=$format"
        echo "batch --chart --start=1,1,16776600 --birth=1,1,16776590 --days=5000 --cycles=A --format=$format"
    done
    if [ "$glances" = 1 ]; then
        for ((i = 0; i < COUNT / 10; i++)); do
            echo "batch --today --start=$(randomDate) --birth=$(randomDate) --cycles=$(pick selections) --format=$(pick glance_formats)"
        done
    fi
    for ((i = 0; i < COUNT / 10; i++)); do
        start=$(randomDate)
        birth=$(randomDate)
        echo "screen $start $birth $(randomDays) $(pick selections)"
        [ $((RANDOM % 3)) = 0 ] && echo "printed $start $birth $(randomDays) $(pick selections)"
    done
    echo "screen 3,5,1989 1,12,1988 20000 A"
    echo "printed 3,5,1989 1,12,1988 5000 A"
} >"$work/requests"
# On a terminal: dates the dialog takes at once, so that each answer is
# awaited by what the dialog shows.
if [ -x "$pty" ]; then
    for ((i = 0; i < COUNT / 30; i++)); do
        echo "terminal $((RANDOM % 12 + 1)),$((RANDOM % 28 + 1)),$((1900 + RANDOM % 200))" \
            "$((RANDOM % 12 + 1)),$((RANDOM % 28 + 1)),$((1900 + RANDOM % 200)) $((RANDOM % 3000 + 1))" \
            "$(pick selections)"
    done
    echo "terminal 3,5,1989 3,5,1989 400 A"
    echo "terminal 2,27,1896 2,29,1896 3000 A"
fi >"$work/terminal-requests"

# Runs one request through one binary into files named by prefix.
runRequest() {
    local binary=$1 prefix=$2 kind=$3
    shift 3
    case $kind in
        batch)
            set +e
            "$binary" "$@" >"$prefix.out" 2>"$prefix.err" </dev/null
            echo $? >"$prefix.status"
            ;;
        listing)
            : >"$prefix.listing"
            "$binary" "$@" --printer="$prefix.listing" >"$prefix.out" 2>"$prefix.err" </dev/null
            echo $? >"$prefix.status"
            ;;
        terminal)
            # The keys as a person types them, each when its question shows.
            printf '%s\n' "expect continue." "send \\s" "expect (EX" "send $1\\r" "expect Birth" "send $2\\r" \
                "expect displayed?" "send $3\\r" "expect selection:?" "send $4\\r" "expect Number" "send 1" \
                "expect RETURN" "send \\r" "expect Y/N" "send n" "wait" >"$prefix.keys"
            NO_COLOR=1 "$pty" --out "$prefix.out" -- "$binary" <"$prefix.keys" >"$prefix.status" 2>"$prefix.err"
            ;;
        screen | printed)
            local choice=1
            [ "$kind" = printed ] && choice=2
            : >"$prefix.listing"
            # Enter for every page, the printer's question and the operator
            # messages, then N to leave.
            { printf ' %s\n%s\n%s\n%s\n%s' "$1" "$2" "$3" "$4" "$choice"; head -c 3000 /dev/zero | tr '\0' '\n'; printf n; } |
                "$binary" --printer="$prefix.listing" >"$prefix.out" 2>"$prefix.err"
            echo $? >"$prefix.status"
            ;;
    esac
}

compareOne() {
    local line=$1 index=$2
    local -a request
    read -r -a request <<<"$line"
    local a="$work/$index.old" b="$work/$index.new"
    runRequest "$old" "$a" "${request[@]}"
    runRequest "$new" "$b" "${request[@]}"
    # A PDF holds the second it was made in: two runs may differ there.
    if [[ " ${request[*]} " == *" --format=pdf "* ]]; then
        LC_ALL=C sed -i 's#/CreationDate ([^)]*)#/CreationDate ()#' "$a.out" "$b.out"
    fi
    local part
    for part in out err status listing; do
        [ -e "$a.$part" ] || continue
        if ! cmp -s "$a.$part" "$b.$part"; then
            echo "DIFF ($part): ${request[*]}"
            cmp "$a.$part" "$b.$part" 2>&1 | head -n 1 | sed 's/^/    /'
            rm -f "$a".* "$b".*
            return 0
        fi
    done
    rm -f "$a".* "$b".*
    echo "SAME"
}
export -f runRequest compareOne
export old new work pty

jobs=$(nproc)
awk '{ printf "%s\t%d\n", $0, NR }' "$work/requests" |
    tr '\n' '\0' |
    xargs -0 -P "$jobs" -n 1 bash -c 'IFS=$'"'"'\t'"'"' read -r line index <<<"$0"; compareOne "$line" "$index"' >"$work/results"

# The terminal runs one at a time: how the screen's updates are cut into
# writes follows how fast the terminal takes them, so a run that differs is
# run again, up to three times in all.
index=0
while read -r line; do
    index=$((index + 1))
    for _ in 1 2 3; do
        result=$(compareOne "$line" "terminal$index")
        [ "$result" = SAME ] && break
    done
    echo "$result"
done <"$work/terminal-requests" >>"$work/results"

same=$(grep -c '^SAME$' "$work/results" || true)
differ=$(grep -c '^DIFF' "$work/results" || true)
grep -A1 '^DIFF' "$work/results" | head -n 40 || true
echo "$same requests gave the same output, $differ differed"
[ "$differ" = 0 ]
