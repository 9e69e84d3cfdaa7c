#!/usr/bin/env bash
# --format=ics as other programs read it: python's icalendar (an iCalendar
# parser of its own) finds an all-day event for each critical day that the
# CSV of the same chart marks and for each birthday, with the properties
# RFC 5545 asks for; khal, a calendar program, imports the file into a
# calendar of a private configuration and lists those events for the
# chart's span, and importing the same chart again leaves as many events.
# Usage: bash calendar_file_test.sh path/to/tripulsarium
set -u
binary=$(realpath "$1")
# shellcheck source=batch_support.sh
source "$(dirname "$0")/batch_support.sh"
# Debian's python, whose packages (python3-icalendar) are the ones installed.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
command -v khal >/dev/null || skip "khal is not installed"
"$python" -c 'import icalendar' 2>/dev/null || skip "python3-icalendar is not installed"
export XDG_CONFIG_HOME=$dir/config XDG_DATA_HOME=$dir/data TZ=UTC

chart=(--chart --start=2027-01-01 --birth=1988-01-12 --days=400)
"$binary" "${chart[@]}" --format=ics -o "$dir/chart.ics" || fail "--format=ics exits $?"
"$binary" "${chart[@]}" --format=csv -o "$dir/chart.csv" || fail "--format=csv exits $?"
SOURCE_DATE_EPOCH=1800000000 "$binary" "${chart[@]}" --format=ics -o "$dir/stamped.ics" || fail "exits $?"

"$python" - "$dir/chart.ics" "$dir/chart.csv" "$dir/stamped.ics" <<'PY' || fail "the iCalendar file is not as it should be (above)"
import csv, datetime, sys
import icalendar

ics_path, csv_path, stamped_path = sys.argv[1:4]
raw = open(ics_path, "rb").read()
problems = []
lines = raw.split(b"\r\n")
if lines[-1] != b"":
    problems.append("the file does not end with CR LF")
for number, line in enumerate(lines[:-1], 1):
    if b"\n" in line or b"\r" in line:
        problems.append(f"line {number} has a bare line end")
    if len(line) > 75:
        problems.append(f"line {number} is {len(line)} octets long")
calendar = icalendar.Calendar.from_ical(raw)
for name in ("VERSION", "PRODID"):
    if name not in calendar:
        problems.append(f"no {name}")
if str(calendar.get("VERSION")) != "2.0":
    problems.append(f"VERSION {calendar.get('VERSION')}")

found = {}
uids = set()
for event in calendar.walk("VEVENT"):
    start = event.decoded("DTSTART")
    if isinstance(start, datetime.datetime) or not isinstance(start, datetime.date):
        problems.append(f"{event.get('SUMMARY')}: DTSTART {start!r} is not a date")
    if event["DTSTART"].params.get("VALUE") != "DATE":
        problems.append(f"{event.get('SUMMARY')}: DTSTART without VALUE=DATE")
    for name in ("UID", "DTSTAMP", "SUMMARY"):
        if name not in event:
            problems.append(f"an event without {name}")
    uid = str(event["UID"])
    if uid in uids:
        problems.append(f"the UID {uid} twice")
    uids.add(uid)
    found.setdefault(start.isoformat(), set()).add(str(event["SUMMARY"]))

expected = {}
with open(csv_path, newline="") as table:
    for row in csv.DictReader(table):
        for cycle in ("physical", "sensitivity", "intellectual"):
            if row[cycle + "_critical"] == "true":
                expected.setdefault(row["date"], set()).add(cycle.capitalize() + " critical day")
        if row["date"][5:] == "01-12":
            expected.setdefault(row["date"], set()).add(f"Birthday, {int(row['date'][:4]) - 1988}")
if found != expected:
    for date in sorted(set(found) | set(expected)):
        if found.get(date) != expected.get(date):
            problems.append(f"{date}: {sorted(found.get(date, []))}, the CSV says {sorted(expected.get(date, []))}")
if len(found) < 50:
    problems.append(f"only {len(found)} days with events")

# Made again, the same UIDs; the stamp is the time it was made.
again = icalendar.Calendar.from_ical(open(stamped_path, "rb").read())
if {str(e["UID"]) for e in again.walk("VEVENT")} != uids:
    problems.append("the UIDs differ when the chart is made again")
stamps = {e.decoded("DTSTAMP") for e in again.walk("VEVENT")}
if stamps != {datetime.datetime(2027, 1, 15, 8, 0, tzinfo=datetime.timezone.utc)}:
    problems.append(f"DTSTAMP with SOURCE_DATE_EPOCH: {stamps}")
if problems:
    print("\n".join(problems[:20]), file=sys.stderr)
sys.exit(1 if problems else 0)
PY

# khal, with a calendar of its own in a private configuration.
mkdir -p "$dir/config" "$dir/data" "$dir/calendar"
cat >"$dir/khal.conf" <<CONF
[calendars]
[[biorhythm]]
path = $dir/calendar
type = calendar

[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
local_timezone = UTC
default_timezone = UTC

[default]
default_calendar = biorhythm
CONF
khal_listed() {
    khal -c "$dir/khal.conf" list --format '{start-date} {title}' 2027-01-01 400d 2>"$dir/khal.err" |
        grep -E '^[0-9]{4}-[0-9]{2}-[0-9]{2} ' | sort
}
khal -c "$dir/khal.conf" import --batch -a biorhythm "$dir/chart.ics" >"$dir/import.out" 2>&1 ||
    fail "khal import fails: $(cat "$dir/import.out")"
khal_listed >"$dir/listed"
"$python" - "$dir/chart.ics" "$dir/wanted" <<'PY'
import sys, icalendar
calendar = icalendar.Calendar.from_ical(open(sys.argv[1], "rb").read())
lines = sorted(f"{e.decoded('DTSTART').isoformat()} {e['SUMMARY']}" for e in calendar.walk("VEVENT"))
open(sys.argv[2], "w").write("".join(line + "\n" for line in lines))
PY
[ "$(wc -l <"$dir/listed")" -ge 50 ] || fail "khal lists $(wc -l <"$dir/listed") events: $(cat "$dir/khal.err")"
diff "$dir/wanted" "$dir/listed" >"$dir/diff" || fail "khal lists other events: $(head "$dir/diff")"
grep -qx '2027-01-12 Birthday, 39' "$dir/listed" || fail "khal shows no birthday"
# The same chart imported again (with a later stamp) updates the events.
khal -c "$dir/khal.conf" import --batch -a biorhythm "$dir/stamped.ics" >"$dir/import.out" 2>&1 ||
    fail "khal's second import fails: $(cat "$dir/import.out")"
khal_listed >"$dir/again"
cmp -s "$dir/listed" "$dir/again" || fail "importing the chart again changes what khal lists: $(diff "$dir/listed" "$dir/again" | head)"
[ "$(find "$dir/calendar" -name '*.ics' | wc -l)" = "$(wc -l <"$dir/wanted")" ] || fail "the calendar holds more events than the file"

# A span that an iCalendar date cannot hold: status 2, nothing written.
"$binary" --chart --start=9999-12-01 --birth=1988-01-12 --days=40 --format=ics >"$dir/out" 2>"$dir/err"
[ "$?" = 2 ] || fail "a chart past 9999 exits other than 2"
[ -s "$dir/out" ] && fail "a chart past 9999 writes something"
grep -q '^tripulsarium: --format=ics: ' "$dir/err" || fail "a chart past 9999 says $(cat "$dir/err")"
exit 0
