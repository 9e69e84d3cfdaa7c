#!/usr/bin/env bash
# --today as the real binary writes it: the JSON read by python's json and
# its values held against python's csv reading of the chart's CSV for the
# same day; the text within 80 columns; -o, the configuration file's birth
# date, today's date without --start, and refusals with status 2.
# Usage: bash today_test.sh path/to/tripulsarium
set -u
binary=$(realpath "$1")
# shellcheck source=batch_support.sh
source "$(dirname "$0")/batch_support.sh"
command -v python3 >/dev/null || skip "python3 is not installed"
export XDG_CONFIG_HOME=$dir/config

# Thirty days in a row, around a birthday and a zero crossing of each cycle.
"$binary" --chart --start=2027-01-01 --birth=1988-01-12 --days=70 --format=csv >"$dir/chart.csv" || fail "csv exits $?"
for day in $(seq -w 1 30); do
    "$binary" --today --start=2027-01-$day --birth=1988-01-12 --format=json >"$dir/today-$day.json" ||
        fail "--today of 2027-01-$day exits $?"
done
python3 - "$dir" <<'PY' || fail "--today disagrees with the CSV (above)"
import csv, json, sys
folder = sys.argv[1]
rows = list(csv.DictReader(open(f"{folder}/chart.csv", newline="")))
problems = []
for index in range(30):
    today = json.load(open(f"{folder}/today-{index + 1:02d}.json"))
    row = rows[index]
    if today["date"] != row["date"] or str(today["days_since_birth"]) != row["days_since_birth"]:
        problems.append(f"{today['date']}: not the CSV's day {row['date']}")
    if (today["birthday"] is not None) != (row["date"][5:] == "01-12"):
        problems.append(f"{today['date']}: birthday {today['birthday']}")
    for cycle in ("physical", "sensitivity", "intellectual"):
        glance = today["cycles"][cycle]
        if f"{glance['value']:.1f}" != row[cycle + "_value"]:
            problems.append(f"{today['date']} {cycle}: {glance['value']}, the CSV says {row[cycle + '_value']}")
        critical = row[cycle + "_critical"] == "true"
        if (glance["today"] == "critical") != critical:
            problems.append(f"{today['date']} {cycle}: {glance['today']}, the CSV's critical is {critical}")
        later = next(i for i in range(index + 1, len(rows)) if rows[i][cycle + "_critical"] == "true")
        if glance["next_critical"] != {"date": rows[later]["date"], "in_days": later - index}:
            problems.append(f"{today['date']} {cycle}: next critical {glance['next_critical']}, not {rows[later]['date']}")
        values = [float(r[cycle + "_value"]) for r in rows]
        peak = glance["next_peak"]["in_days"] + index
        if not (values[peak] >= values[peak - 1] and values[peak] >= values[peak + 1] and values[peak] > 90):
            problems.append(f"{today['date']} {cycle}: the next peak {glance['next_peak']} is no peak of the CSV")
if problems:
    print("\n".join(problems[:20]), file=sys.stderr)
sys.exit(1 if problems else 0)
PY

"$binary" --today --start=2027-01-12 --birth=1988-01-12 >"$dir/text" || fail "--today exits $?"
head -n 1 "$dir/text" | grep -qx 'Tuesday 2027-01-12: birthday 39, 14245 days since the birth on 1988-01-12' ||
    fail "the text's first line is $(head -n 1 "$dir/text")"
[ "$(wc -l <"$dir/text")" = 5 ] || fail "the text has $(wc -l <"$dir/text") lines"
awk 'length > 79 { exit 1 }' "$dir/text" || fail "a line of the text is wider than 79 columns"
"$binary" --today --start=2027-01-12 --birth=1988-01-12 -o "$dir/file" || fail "--today -o exits $?"
cmp -s "$dir/text" "$dir/file" || fail "-o writes another text"

# The birth date of the configuration file, and today without --start.
mkdir -p "$dir/config/tripulsarium"
printf 'birth = 1988-01-12\n' >"$dir/config/tripulsarium/config"
before=$(date +%F)
"$binary" --today --format=json >"$dir/now.json" || fail "--today from the file exits $?"
after=$(date +%F)
date=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["date"])' "$dir/now.json")
[ "$date" = "$before" ] || [ "$date" = "$after" ] || fail "--today without --start is $date, not $before"

for words in "--today" "--today --birth=1,1,1990 --format=csv" "--today --birth=1,1,1990 --days=3" \
    "--today --birth=2027-02-31"; do
    rm -f "$dir/config/tripulsarium/config"
    # shellcheck disable=SC2086
    "$binary" $words >"$dir/out" 2>"$dir/err"
    status=$?
    [ "$status" = 2 ] || fail "'$words' exits $status"
    [ -s "$dir/out" ] && fail "'$words' writes on standard output"
    grep -q '^tripulsarium: ' "$dir/err" || fail "'$words' says $(cat "$dir/err")"
done
"$binary" --today --birth=1,1,1990 >/dev/full 2>"$dir/err"
[ "$?" = 74 ] || fail "--today on a full disk does not exit 74"
exit 0
