#!/usr/bin/env bash
# What a picture takes from the system, checked before anything is written:
# a font (none found: a line naming the face, status 1, nothing written),
# and the paper of a PDF, named by PAPERSIZE, by the file PAPERCONF names
# or by /etc/papersize, and read only from a regular file.
set -u
binary=$1
source "$(dirname "$0")/batch_support.sh"

command -v pdfinfo >/dev/null || skip "poppler-utils is not installed"
command -v timeout >/dev/null || skip "timeout is not installed"

chart=(--chart --start=3,5,1989 --birth=1,12,1988 --days=31)
run() { timeout 60 "$binary" "${chart[@]}" "$@" >"$dir/out" 2>"$dir/err" </dev/null; status=$?; }

# page_size NAME: the PDF's page is that paper's, landscape.
page_size() {
    [ "$status" = 0 ] || fail "$1: exits $status: $(cat "$dir/err")"
    pdfinfo "$dir/out" >"$dir/info" 2>&1 || fail "$1: pdfinfo cannot read the pdf"
    grep -q "^Page size: *$2 pts" "$dir/info" || fail "$1: $(grep 'Page size' "$dir/info"), not $2"
}
A4="841.89 x 595.276" LETTER="792 x 612"

# PAPERCONF's file: its first word outside comment lines; what is not a
# regular file (an endless one, a FIFO no one writes, a folder) is not read,
# and the paper is A4.
printf '# the paper\n\n   letter  # here\n' >"$dir/papersize"
PAPERCONF=$dir/papersize run --format=pdf
page_size "PAPERCONF naming letter" "$LETTER"
mkfifo "$dir/fifo"
for file in /dev/zero "$dir/fifo" "$dir" "$dir/missing"; do
    env -u PAPERSIZE PAPERCONF="$file" timeout 60 "$binary" "${chart[@]}" --format=pdf >"$dir/out" 2>"$dir/err" </dev/null
    status=$?
    [ "$status" = 124 ] && fail "PAPERCONF=$file hangs"
    page_size "PAPERCONF=$file" "$A4"
done
PAPERSIZE=letter PAPERCONF=/dev/zero run --format=pdf
page_size "PAPERSIZE before PAPERCONF" "$LETTER"

[ "$(id -u)" = 0 ] || skip "needs root, for a private mount namespace"
command -v unshare >/dev/null || skip "unshare is not installed"

# No font at all: a fontconfig configuration that names none, and the
# system's font folder hidden under an empty one (in a private mount
# namespace), where a face might be taken from its file.
cat >"$dir/fonts.conf" <<'EOF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig></fontconfig>
EOF
without_fonts() {
    unshare -m sh -c 'mount -t tmpfs tmpfs /usr/share/fonts && exec "$@"' - \
        env FONTCONFIG_FILE="$dir/fonts.conf" timeout 60 "$binary" "${chart[@]}" "$@" >"$dir/out" 2>"$dir/err" </dev/null
    status=$?
}
for format in svg png pdf; do
    without_fonts --format=$format
    [ "$status" = 1 ] || fail "$format without fonts exits $status"
    [ -s "$dir/out" ] && fail "$format without fonts writes $(head -c 60 "$dir/out")"
    grep -qx 'tripulsarium: no font found for "DejaVu Sans" nor one to stand in for it: the texts would be boxes' \
        "$dir/err" || fail "$format without fonts says $(cat "$dir/err")"
    printf 'the old chart\n' >"$dir/kept.$format"
    without_fonts --format=$format -o "$dir/kept.$format"
    [ "$status" = 1 ] && [ "$(cat "$dir/kept.$format")" = "the old chart" ] ||
        fail "$format without fonts under -o: $status, the file holds $(head -c 60 "$dir/kept.$format")"
done

# The system's paper file, with neither PAPERSIZE nor PAPERCONF: a private
# mount namespace with another file bound over /etc/papersize.
[ -f /etc/papersize ] || skip "there is no /etc/papersize to bind a file over"
for paper in "letter|$LETTER" "a4|$A4"; do
    name=${paper%|*} size=${paper#*|}
    printf '%s\n' "$name" >"$dir/system-papersize"
    unshare -m sh -c 'mount --bind "$1" /etc/papersize && shift && exec env -u PAPERSIZE -u PAPERCONF "$@"' - \
        "$dir/system-papersize" "$binary" "${chart[@]}" --format=pdf >"$dir/out" 2>"$dir/err" </dev/null
    status=$?
    page_size "/etc/papersize naming $name" "$size"
done
exit 0
