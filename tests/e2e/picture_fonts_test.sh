#!/usr/bin/env bash
# Where a picture's fonts come from: a configuration of the module's own
# that names the two DejaVu Sans files, so that fontconfig reads none of the
# system's configuration files; the system's configuration where those
# files are missing (the face then found wherever it names), or where
# FONTCONFIG_FILE names another. Seen through the files the program opens
# (strace) and the fonts the PDF holds (pdffonts).
set -u
binary=$1
source "$(dirname "$0")/batch_support.sh"

command -v strace >/dev/null || skip "strace is not installed"
command -v pdffonts >/dev/null || skip "poppler-utils is not installed"
faces=/usr/share/fonts/truetype/dejavu
[ -f "$faces/DejaVuSans.ttf" ] && [ -f "$faces/DejaVuSans-Bold.ttf" ] || skip "fonts-dejavu-core is not installed"

chart=(--chart --start=3,5,1989 --birth=1,12,1988 --days=31 --format=pdf)
# The leak checker of a sanitizer build cannot work under strace.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
# drawn [PREFIX...]: draws the chart under strace (after the prefix, such as
# env), recording the files opened into $dir/opened.
drawn() {
    strace -f -qq -e trace=open,openat -e signal=none -o "$dir/trace" "$@" "$binary" "${chart[@]}" \
        >"$dir/out" 2>"$dir/err" </dev/null
    status=$?
    grep -v ENOENT "$dir/trace" | sed -n 's/.*open[at]*([^"]*"\([^"]*\)".*/\1/p' >"$dir/opened"
}
fonts_of() { pdffonts "$dir/out" 2>/dev/null | tail -n +3 | awk '{ print $1 }' | sed 's/^[A-Z]*+//' | sort -u | tr '\n' ' '; }

# The module's own: both faces opened, no configuration file read.
drawn env -u FONTCONFIG_FILE -u FONTCONFIG_PATH
[ "$status" = 0 ] || fail "the chart exits $status: $(cat "$dir/err")"
grep -qx "$faces/DejaVuSans.ttf" "$dir/opened" && grep -qx "$faces/DejaVuSans-Bold.ttf" "$dir/opened" ||
    fail "the faces' files are not opened"
read_files=$(grep -cE '^/etc/fonts/|/fontconfig/|\.conf$' "$dir/opened")
[ "$read_files" = 0 ] || fail "fontconfig read $read_files configuration files, such as $(grep -m1 '\.conf$' "$dir/opened")"
[ "$(fonts_of)" = "DejaVuSans DejaVuSans-Bold " ] || fail "the pdf's fonts are $(fonts_of)"

# A configuration the environment names is read.
drawn env FONTCONFIG_FILE=/etc/fonts/fonts.conf
[ "$status" = 0 ] || fail "with FONTCONFIG_FILE the chart exits $status: $(cat "$dir/err")"
grep -qx /etc/fonts/fonts.conf "$dir/opened" || fail "FONTCONFIG_FILE's configuration is not read"

# The faces missing where the module looks for them (a private mount
# namespace hides their folder): the system's configuration is read, and
# finds copies of them among the user's fonts.
[ "$(id -u)" = 0 ] || skip "needs root, for a private mount namespace"
command -v unshare >/dev/null || skip "unshare is not installed"
[ -f /etc/fonts/fonts.conf ] || skip "there is no system fontconfig configuration"
mkdir -p "$dir/data/fonts"
cp "$faces/DejaVuSans.ttf" "$faces/DejaVuSans-Bold.ttf" "$dir/data/fonts/"
drawn unshare -m sh -c 'mount -t tmpfs tmpfs "$1" && shift && exec "$@"' - "$faces" \
    env -u FONTCONFIG_FILE -u FONTCONFIG_PATH XDG_DATA_HOME="$dir/data"
[ "$status" = 0 ] || fail "with the faces elsewhere the chart exits $status: $(cat "$dir/err")"
grep -qx /etc/fonts/fonts.conf "$dir/opened" || fail "the system's configuration is not read when the faces are missing"
grep -qx "$dir/data/fonts/DejaVuSans.ttf" "$dir/opened" || fail "the face is not taken from the user's fonts"
[ "$(fonts_of)" = "DejaVuSans DejaVuSans-Bold " ] || fail "with the faces elsewhere the pdf's fonts are $(fonts_of)"
exit 0
