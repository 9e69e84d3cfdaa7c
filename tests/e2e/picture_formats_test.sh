#!/usr/bin/env bash
# The batch chart as a picture, read back by tools that did not draw it:
# SVG through python's XML parser, PNG through cairo's PNG reader, PDF
# through poppler's pdfinfo and pdftotext; and where the bytes go (-o,
# terminals, files that cannot be made, full disks).
set -u
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=batch_support.sh
source "$(dirname "$0")/batch_support.sh"

# Debian's python, whose modules the set-up script installs.
python=/usr/bin/python3
[ -x "$python" ] || skip "no /usr/bin/python3"
"$python" -c 'import cairo' 2>/dev/null || skip "python3-cairo is not installed"
command -v pdfinfo >/dev/null && command -v pdftotext >/dev/null || skip "poppler-utils is not installed"
command -v script >/dev/null || skip "script (to stand a terminal behind the output) is not installed"

# The program itself links none of the picture's libraries: a run that
# draws no picture loads none of them.
if command -v readelf >/dev/null; then
    readelf -d "$binary" | grep -E 'NEEDED.*(cairo|pango|paper|png|glib|fontconfig|freetype)' &&
        fail "the program links a picture library"
fi

year=(--chart --start=3,5,1989 --birth=1,12,1988 --days=365)
run() { "$binary" "$@" >"$dir/out" 2>"$dir/err" </dev/null; status=$?; }

# Each choice of cycles, a month and a year, in SVG and PNG.
for days in 31 365; do
    for cycles in A P S I; do
        chart=(--chart --start=3,5,1989 --birth=1,12,1988 --days=$days --cycles=$cycles)
        letters=$([ $cycles = A ] && echo PSI || echo $cycles)
        "$binary" "${chart[@]}" --format=csv >"$dir/c.csv" || fail "csv of $days $cycles"
        run "${chart[@]}" --format=svg
        [ "$status" = 0 ] && [ ! -s "$dir/err" ] || fail "svg of $days $cycles: $status $(cat "$dir/err")"
        mv "$dir/out" "$dir/c.svg"
        "$python" "$here/picture_check.py" svg "$dir/c.svg" "$dir/c.csv" "$letters" ||
            fail "the svg of $days days, cycles $cycles"
        run "${chart[@]}" --format=png
        [ "$status" = 0 ] && [ ! -s "$dir/err" ] || fail "png of $days $cycles: $status $(cat "$dir/err")"
        mv "$dir/out" "$dir/c.png"
        "$python" "$here/picture_check.py" png "$dir/c.png" "$dir/c.svg" "$letters" ||
            fail "the png of $days days, cycles $cycles"
    done
done
# Weekends, birthdays, today and the critical days, on a chart around today
# with a birthday in it.
today=$(date +%F)
start=$(date -d "$today -10 days" +%F)
birth=$(date -d "$today +20 days -30 years" +%F)
marked=(--chart --start="$start" --birth="$birth" --days=62)
"$binary" "${marked[@]}" --format=csv >"$dir/m.csv" || fail "csv around today"
"$binary" "${marked[@]}" --format=svg >"$dir/m.svg" || fail "svg around today"
"$python" "$here/picture_check.py" marks "$dir/m.svg" "$dir/m.csv" "$birth" "$today" ||
    fail "the marks of a chart from $start, born $birth"

# The labels of today, the birthdays, the months and years cover no other
# text, at sizes from the smallest to the default, with today on a
# birthday, beside one on either side, and charts that start or end at a
# month's end.
labelled=()
for size in 320x320 400x320 640x480 800x400 1000x500 1200x600; do
    for case in "0 -20 62" "1 -20 62" "-1 -40 300" "0 -150 300" "$(($(date -d "$today" +%-d) - 1)) -$(date -d "$today" +%-d) 33"; do
        read -r shift back days <<<"$case"
        birth=$(date -d "$today $shift days -39 years" +%F)
        from=$(date -d "$today $back days" +%F)
        file="$dir/labels-$size-${#labelled[@]}.svg"
        "$binary" --chart --start="$from" --birth="$birth" --days="$days" --size="$size" --format=svg >"$file" ||
            fail "svg of $days days from $from at $size"
        labelled+=("$file")
    done
done
"$python" "$here/picture_check.py" texts "${labelled[@]}" || fail "labels cover each other"
# A year's SVG stays small: its texts are text and its curves few segments.
size=$(wc -c <"$dir/c.svg")
[ "$size" -le 102400 ] || fail "the svg of 365 days takes $size bytes"

# A picture larger than one strip of drawing is drawn strip by strip: the
# curves run on across the strips' edges.
"$binary" "${year[@]}" --size=4000x2200 --format=png -o "$dir/big.png" || fail "png of 4000x2200"
"$binary" "${year[@]}" --size=4000x2200 --format=svg -o "$dir/big.svg" || fail "svg of 4000x2200"
"$python" "$here/picture_check.py" png "$dir/big.png" "$dir/big.svg" PSI || fail "the png of 4000x2200"

# A chart of less than a day (no chart line) is still a picture: an empty
# frame titled as a chart.
short=(--chart --start=3,5,1989 --birth=1,12,1988 --days=0.5)
"$binary" "${short[@]}" --format=svg -o "$dir/none.svg" || fail "svg of no days"
"$python" -c 'import sys, xml.etree.ElementTree as ET; t = ET.parse(sys.argv[1]).getroot().find("{http://www.w3.org/2000/svg}title"); assert t.text == "Biorhythm chart", t.text' "$dir/none.svg" ||
    fail "the svg of no days is not titled as a chart"
"$binary" "${short[@]}" --format=png -o "$dir/none.png" || fail "png of no days"
"$python" -c 'import cairo, sys; cairo.ImageSurface.create_from_png(sys.argv[1])' "$dir/none.png" || fail "the png of no days"
"$binary" "${short[@]}" --format=pdf -o "$dir/none.pdf" || fail "pdf of no days"
pdfinfo "$dir/none.pdf" | grep -qx 'Pages: *1' || fail "the pdf of no days is not one page"

# The size asked for, and the default.
"$binary" "${year[@]}" --format=png --size=800x400 -o "$dir/small.png" || fail "png of 800x400"
"$python" -c 'import cairo, sys; s = cairo.ImageSurface.create_from_png(sys.argv[1]); assert (s.get_width(), s.get_height()) == (800, 400), (s.get_width(), s.get_height())' "$dir/small.png" ||
    fail "--size=800x400 is not 800 x 400"
grep -q 'width="1200px" height="600px"' "$dir/c.svg" || fail "the svg is not 1200 x 600 px by default"

# PDF: a page a calendar month on the system's paper, a shorter page where
# the chart starts or ends inside a month; each page titled with its month
# and giving the chart's dates.
first=$(sed -n 2p "$dir/c.csv" | cut -d, -f1)
last=$(tail -n 1 "$dir/c.csv" | cut -d, -f1)
long_date() { LC_ALL=C date -d "$1" '+%B %-d, %Y'; }
for case in 2027-01-01:1:1 2027-01-01:31:1 2027-01-01:32:2 2027-01-31:2:2 2027-01-01:365:12 2027-01-15:365:13 \
    2028-02-01:29:1 2028-02-01:30:2 2027-12-31:1:1 2027-12-31:33:3; do
    IFS=: read -r from days pages <<<"$case"
    "$binary" --chart --start="$from" --birth=1988-01-12 --days="$days" --format=pdf -o "$dir/months.pdf" ||
        fail "pdf of $days days from $from"
    pdfinfo "$dir/months.pdf" | grep -qx "Pages: *$pages" ||
        fail "$days days from $from take $(pdfinfo "$dir/months.pdf" | grep Pages), not $pages"
done
# No curve, mark or shading past the chart's last day: the last page of a
# chart ending inside a month, and a chart of one day (at the scale of the
# full pages).
"$binary" --chart --start=2027-01-01 --birth=1988-01-12 --days=35 --format=pdf -o "$dir/end.pdf"
"$python" "$here/picture_check.py" pdfend "$dir/end.pdf" 1 31 || fail "the first page of 35 days"
"$python" "$here/picture_check.py" pdfend "$dir/end.pdf" 2 4 || fail "the last page of 35 days"
day_width=$("$python" -c '
import sys; sys.argv = sys.argv[:1]; sys.path.insert(0, "'"$here"'")
import picture_check as c
days = [w for w in c.pdf_pages("'"$dir/end.pdf"'")[0] if w[0].isdigit() and w[2] > 400]
print((days[-1][1] + days[-1][3] - days[0][1] - days[0][3]) / 2 / (len(days) - 1))')
"$binary" --chart --start="$today" --birth=1988-01-12 --days=1 --format=pdf -o "$dir/one.pdf"
"$python" "$here/picture_check.py" pdfend "$dir/one.pdf" 1 "$(date -d "$today" +%-d)" "$day_width" ||
    fail "a pdf of one day"
"$python" "$here/picture_check.py" pdfwords "$dir/end.pdf" || fail "words cover each other in the pdf"
# Nor on pages where today falls beside a birthday, the day before it.
"$binary" --chart --start="$(date -d "$today -40 days" +%F)" --birth="$(date -d "$today 1 day -39 years" +%F)" \
    --days=80 --format=pdf -o "$dir/today.pdf"
"$python" "$here/picture_check.py" pdfwords "$dir/today.pdf" || fail "words cover each other around today"
for paper in a4:13 letter:13 A4:13; do
    name=${paper%:*} pages=${paper#*:}
    PAPERSIZE=$name "$binary" "${year[@]}" --format=pdf -o "$dir/year.pdf" || fail "pdf on $name"
    info=$(pdfinfo "$dir/year.pdf") || fail "pdfinfo cannot read the pdf on $name"
    grep -qx "Pages: *$pages" <<<"$info" || fail "a year on $name takes $(grep Pages <<<"$info"), not $pages"
done
printf 'letter\n' >"$dir/papersize"
PAPERCONF=$dir/papersize "$binary" "${year[@]}" --format=pdf >"$dir/year.pdf" || fail "pdf with PAPERCONF"
pdfinfo "$dir/year.pdf" | grep -qx 'Pages: *13' || fail "a year on PAPERCONF's letter is not 13 pages"
pdfinfo "$dir/year.pdf" | grep -q 'Page size: *792 x 612 pts' || fail "the pages are not letter, landscape"
PAPERSIZE=a4 "$binary" "${year[@]}" --format=pdf >"$dir/year.pdf"
"$python" "$here/picture_check.py" pdfwords "$dir/year.pdf" || fail "words cover each other in a year's pdf"
pages=$(pdfinfo "$dir/year.pdf" | awk '/^Pages:/ { print $2 }')
pdfinfo "$dir/year.pdf" | grep -qx "Title: *Biorhythm chart, $(long_date "$first") to $(long_date "$last")" ||
    fail "the pdf's title is $(pdfinfo "$dir/year.pdf" | grep Title)"
for ((page = 1; page <= pages; page++)); do
    pdftotext -f $page -l $page -layout "$dir/year.pdf" "$dir/page.txt" || fail "pdftotext of page $page"
    month=$(LC_ALL=C date -d "1989-03-01 $((page - 1)) months" '+%B %Y')
    head -n 1 "$dir/page.txt" | grep -qx " *Biorhythm chart, $month *" ||
        fail "page $page is titled $(head -n 1 "$dir/page.txt"), not $month"
    grep -qF "$(long_date "$first") to $(long_date "$last")" "$dir/page.txt" || fail "page $page lacks the chart's dates"
    grep -qF "Born January 12, 1988" "$dir/page.txt" || fail "page $page lacks the birth date"
    grep -qF "page $page of $pages" "$dir/page.txt" || fail "page $page lacks its number"
    grep -q -- '+100' "$dir/page.txt" || fail "page $page lacks the +100 mark"
    grep -qw "${month% *}" <(tail -n +4 "$dir/page.txt") || fail "page $page does not name its month below the plot"
done

# -o for every format; standard output stays empty.
for format in text csv json svg png pdf; do
    run "${year[@]}" --format=$format -o "$dir/chart.$format"
    [ "$status" = 0 ] || fail "-o with $format exits $status: $(cat "$dir/err")"
    [ -s "$dir/out" ] && fail "-o with $format writes on standard output"
    [ -s "$dir/chart.$format" ] || fail "-o with $format writes nothing into the file"
done
"$binary" "${year[@]}" --format=csv | cmp -s - "$dir/chart.csv" || fail "-o and standard output differ for csv"
run "${year[@]}" --format=csv --output="$dir/chart.csv"
[ "$status" = 0 ] && [ "$(wc -l <"$dir/chart.csv")" = 366 ] || fail "--output= does not write the file anew"

# PNG and PDF are not written on a terminal; SVG is text and is.
for format in png pdf; do
    script -qec "$binary ${year[*]} --format=$format 2>$dir/err; echo \$? >$dir/status" /dev/null >"$dir/typescript" </dev/null
    [ "$(cat "$dir/status")" = 2 ] || fail "$format on a terminal exits $(cat "$dir/status")"
    [ "$(wc -l <"$dir/err")" = 1 ] || fail "$format on a terminal says $(cat "$dir/err")"
    grep -q "^tripulsarium: .*terminal" "$dir/err" || fail "$format on a terminal says $(cat "$dir/err")"
    tr -d '\r\n' <"$dir/typescript" | grep -q . && fail "$format on a terminal writes on it"
done
script -qec "$binary ${year[*]} --format=svg 2>$dir/err; echo \$? >$dir/status" /dev/null >"$dir/typescript" </dev/null
[ "$(cat "$dir/status")" = 0 ] || fail "svg on a terminal exits $(cat "$dir/status")"

# A file that cannot be made: its reason, 73, nothing else.
: >"$dir/plain"
for format in csv png; do
    run "${year[@]}" --format=$format -o "$dir/plain/chart"
    [ "$status" = 73 ] || fail "an impossible -o with $format exits $status"
    [ "$(cat "$dir/err")" = "tripulsarium: cannot create $dir/plain/chart: Not a directory" ] ||
        fail "an impossible -o says $(cat "$dir/err")"
done
# A full disk: 74, as for the other formats.
for format in svg png pdf; do
    "$binary" "${year[@]}" --format=$format >/dev/full 2>"$dir/err"
    status=$?
    [ "$status" = 74 ] || fail "$format on a full disk exits $status"
    grep -qx 'tripulsarium: write error: No space left on device' "$dir/err" || fail "$format on a full disk says $(cat "$dir/err")"
done

# Without the picture module beside it (nor where an install puts it), the
# program says so and ends with status 1; the other formats still work.
mkdir "$dir/alone"
cp "$binary" "$dir/alone/tripulsarium"
"$dir/alone/tripulsarium" "${year[@]}" --format=png >"$dir/out" 2>"$dir/err"
status=$?
[ "$status" = 1 ] || fail "a png without the module exits $status"
grep -q '^tripulsarium: cannot open the picture module: .*tripulsarium-picture.so' "$dir/err" ||
    fail "a png without the module says $(cat "$dir/err")"
[ -s "$dir/out" ] && fail "a png without the module writes on standard output"
"$dir/alone/tripulsarium" "${year[@]}" --format=csv >/dev/null || fail "a csv without the module fails"

# Refused lines: status 2, one line, no file made.
refused() {
    local words=$1 says=$2
    rm -f "$dir/refused.out"
    # shellcheck disable=SC2086
    run $words -o "$dir/refused.out"
    [ "$status" = 2 ] || fail "'$words' exits $status"
    [ "$(wc -l <"$dir/err")" = 1 ] || fail "'$words' says $(cat "$dir/err")"
    grep -qF -- "$says" "$dir/err" || fail "'$words' says $(cat "$dir/err"), not $says"
    [ -e "$dir/refused.out" ] && fail "'$words' made its file"
    return 0
}
base="--chart --start=3,5,1989 --birth=1,12,1988"
refused "$base --days=1201 --format=png" "a 1200x600 png chart holds at most 1200 days"
refused "$base --days=1201 --format=svg" "--size=4000x600 holds 4000, --format=pdf 36600"
refused "$base --days=801 --format=svg --size=800x400" "a 800x400 svg chart holds at most 800 days"
refused "$base --days=36601 --format=pdf" "a pdf chart holds at most 36600 days"
refused "$base --format=png --size=100x100" "--size=100x100: each side must be at least 320"
refused "$base --format=png --size=big" "--size=big: expected WIDTHxHEIGHT"
refused "$base --format=gif" "--format=gif: expected text, csv, json, ics, svg, png or pdf"
run --size=800x400
[ "$status" = 2 ] && grep -q "needs --chart" "$dir/err" || fail "--size without --chart: $status $(cat "$dir/err")"
# The longest that fits is drawn.
run $base --days=1200 --format=png
[ "$status" = 0 ] || fail "1200 days in a png exit $status"
exit 0
