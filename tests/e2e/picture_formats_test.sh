#!/usr/bin/env bash
# The batch chart as a picture, read back by tools that did not draw it:
# SVG through python's XML parser, PNG through cairo's PNG reader, PDF
# through poppler's pdfinfo and pdftotext; and where the bytes go (-o,
# terminals, files that cannot be made, full disks).
set -u
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIPPED: $*" >&2; exit 77; }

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

# The size asked for, and the default.
"$binary" "${year[@]}" --format=png --size=800x400 -o "$dir/small.png" || fail "png of 800x400"
"$python" -c 'import cairo, sys; s = cairo.ImageSurface.create_from_png(sys.argv[1]); assert (s.get_width(), s.get_height()) == (800, 400), (s.get_width(), s.get_height())' "$dir/small.png" ||
    fail "--size=800x400 is not 800 x 400"
grep -q 'width="1200px" height="600px"' "$dir/c.svg" || fail "the svg is not 1200 x 600 px by default"

# PDF: a year's chart paged on the system's paper, each page with the title's
# dates and the names of its months, in order.
first=$(sed -n 2p "$dir/c.csv" | cut -d, -f1)
last=$(tail -n 1 "$dir/c.csv" | cut -d, -f1)
long_date() { LC_ALL=C date -d "$1" '+%B %-d, %Y'; }
for paper in a4:13 letter:14 A4:13; do
    name=${paper%:*} pages=${paper#*:}
    PAPERSIZE=$name "$binary" "${year[@]}" --format=pdf -o "$dir/year.pdf" || fail "pdf on $name"
    info=$(pdfinfo "$dir/year.pdf") || fail "pdfinfo cannot read the pdf on $name"
    grep -qx "Pages: *$pages" <<<"$info" || fail "a year on $name takes $(grep Pages <<<"$info"), not $pages"
done
printf 'letter\n' >"$dir/papersize"
PAPERCONF=$dir/papersize "$binary" "${year[@]}" --format=pdf >"$dir/year.pdf" || fail "pdf with PAPERCONF"
pdfinfo "$dir/year.pdf" | grep -qx 'Pages: *14' || fail "PAPERCONF's letter is not used"
pdfinfo "$dir/year.pdf" | grep -q 'Page size: *792 x 612 pts' || fail "the pages are not letter, landscape"
PAPERSIZE=a4 "$binary" "${year[@]}" --format=pdf >"$dir/year.pdf"
pages=$(pdfinfo "$dir/year.pdf" | awk '/^Pages:/ { print $2 }')
months="January February March April May June July August September October November December"
seen=""
for ((page = 1; page <= pages; page++)); do
    pdftotext -f $page -l $page -layout "$dir/year.pdf" "$dir/page.txt" || fail "pdftotext of page $page"
    grep -qF "$(long_date "$first") to $(long_date "$last")" "$dir/page.txt" || fail "page $page lacks the title's dates"
    grep -qF "Born January 12, 1988" "$dir/page.txt" || fail "page $page lacks the birth date"
    grep -qF "page $page of $pages" "$dir/page.txt" || fail "page $page lacks its number"
    grep -q -- '+100' "$dir/page.txt" || fail "page $page lacks the +100 mark"
    found=0
    for month in $months; do
        if grep -qw "$month" <(sed 's/Biorhythm chart.*//; s/Born.*//' "$dir/page.txt"); then
            found=1
            seen="$seen $month"
        fi
    done
    [ $found = 1 ] || fail "page $page names no month"
done
for month in $months; do
    grep -qw "$month" <<<"$seen" || fail "no page names $month"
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
refused "$base --format=gif" "--format=gif: expected text, csv, json, svg, png or pdf"
run --size=800x400
[ "$status" = 2 ] && grep -q "needs --chart" "$dir/err" || fail "--size without --chart: $status $(cat "$dir/err")"
# The longest that fits is drawn.
run $base --days=1200 --format=png
[ "$status" = 0 ] || fail "1200 days in a png exit $status"
exit 0
