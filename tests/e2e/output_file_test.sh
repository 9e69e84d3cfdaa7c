#!/usr/bin/env bash
# -o FILE: the chart is written beside FILE and takes its place only when
# complete, with FILE's mode; a failure or a signal that ends the program
# leaves FILE as it was and no temporary file behind. A symbolic link in a
# folder that everybody may write is followed only as a file target's is
# (another user's is refused). -o - is standard output; a device or a FIFO
# is written where it is.
set -u
binary=$1
source "$(dirname "$0")/batch_support.sh"

needs_another_user
command -v unshare >/dev/null || skip "unshare (to mount a small file system) is not installed"
cd "$dir" || fail "cannot enter $dir"

chart=(--chart --start=3,5,1989 --birth=1,12,1988 --days=365)
"$binary" "${chart[@]}" --format=csv >"$dir/expected.csv" || fail "the csv on standard output"
old() { printf 'the old chart\n' >"$1"; }
# unchanged FILE WHAT: FILE still holds the old chart, and no temporary
# file is left in its folder.
unchanged() {
    [ "$(cat "$1")" = "the old chart" ] || fail "$2: the file now holds $(head -c 60 "$1")"
    no_leftovers "$2"
}
no_leftovers() {
    local left
    left=$(find "$dir" -name '.tripulsarium-*')
    [ -z "$left" ] || fail "$1: left $left"
}

# A complete chart replaces the file and keeps its mode (and its owner);
# a new file has the mode the umask leaves.
old "$dir/chart.csv"
chmod 604 "$dir/chart.csv"
chown nobody "$dir/chart.csv"
"$binary" "${chart[@]}" --format=csv -o "$dir/chart.csv" || fail "-o over a file"
cmp -s "$dir/chart.csv" "$dir/expected.csv" || fail "-o over a file writes another chart"
[ "$(stat -c '%a %U' "$dir/chart.csv")" = "604 nobody" ] || fail "-o leaves the file $(stat -c '%a %U' "$dir/chart.csv")"
(umask 027 && "$binary" "${chart[@]}" --format=csv -o "$dir/new.csv") || fail "-o to a new file"
[ "$(stat -c %a "$dir/new.csv")" = 640 ] || fail "a new file under umask 027 has mode $(stat -c %a "$dir/new.csv")"
no_leftovers "complete charts"
# -o - is standard output.
"$binary" "${chart[@]}" --format=csv -o - >"$dir/out" || fail "-o -"
cmp -s "$dir/out" "$dir/expected.csv" || fail "-o - does not write the chart on standard output"
[ -e "$dir/-" ] && fail "-o - makes a file named -"

# A device and a FIFO are written where they are, never replaced.
"$binary" "${chart[@]}" --format=csv -o /dev/null || fail "-o /dev/null"
[ -c /dev/null ] || fail "-o /dev/null replaced the device"
mkfifo "$dir/fifo"
cat "$dir/fifo" >"$dir/from-fifo" &
reader=$!
"$binary" "${chart[@]}" --format=csv -o "$dir/fifo" || fail "-o FIFO"
wait "$reader"
cmp -s "$dir/from-fifo" "$dir/expected.csv" || fail "-o FIFO: the reader got another chart"
[ -p "$dir/fifo" ] || fail "-o FIFO replaced the FIFO"

# A chart that fails once its file is open: a full disk (74), a file size
# limit (ended by SIGXFSZ).
mkdir "$dir/small"
unshare -m bash -c '
    mount -t tmpfs -o size=256k tmpfs "$1" &&
    printf "the old chart\n" >"$1/chart.csv" &&
    "$2" --chart --start=3,5,1989 --birth=1,12,1988 --days=100000 --format=csv -o "$1/chart.csv" 2>"$3/err"
    echo "$?" >"$3/status"
    cp "$1/chart.csv" "$3"
    ls -A "$1" >"$3/listing"' - "$dir/small" "$binary" "$dir" 2>/dev/null
[ "$(cat "$dir/status" 2>/dev/null)" = 74 ] || fail "a full disk under -o exits $(cat "$dir/status" 2>/dev/null)"
grep -qx 'tripulsarium: write error: No space left on device' "$dir/err" || fail "a full disk says $(cat "$dir/err")"
unchanged "$dir/chart.csv" "a full disk"
grep -q '^\.tripulsarium-' "$dir/listing" && fail "a full disk leaves $(cat "$dir/listing")"
old "$dir/limited.csv"
(ulimit -f 100 && exec "$binary" "${chart[@]}" --days=100000 --format=csv -o "$dir/limited.csv" 2>/dev/null)
status=$?
[ "$status" = $((128 + $(kill -l XFSZ))) ] || fail "past the file size limit -o exits $status"
unchanged "$dir/limited.csv" "past the file size limit"

# A missing picture module: the file stays.
mkdir "$dir/alone"
cp "$binary" "$dir/alone/tripulsarium"
old "$dir/chart.png"
"$dir/alone/tripulsarium" "${chart[@]}" --format=png -o "$dir/chart.png" 2>/dev/null
[ $? = 1 ] || fail "a png without the module does not exit 1"
unchanged "$dir/chart.png" "a png without the module"

# Each signal that ends the program, in the middle of a long PDF: the
# program ends by it, the file stays. Job control gives the background
# program Ctrl+C's signal as it would be in a shell.
set -m
for signal in INT TERM HUP QUIT; do
    old "$dir/long.pdf"
    (ulimit -c 0 && exec "$binary" --chart --start=3,5,1989 --birth=1,12,1988 --days=36600 --format=pdf \
        -o "$dir/long.pdf" 2>/dev/null) &
    program=$!
    begun=0
    for ((i = 0; i < 3000; i++)); do
        partial=$(find "$dir" -name '.tripulsarium-*' -size +0)
        [ -n "$partial" ] && begun=1 && break
        kill -0 "$program" 2>/dev/null || break
        sleep 0.01
    done
    [ "$begun" = 1 ] || fail "the pdf is not written into a temporary file beside its target"
    kill -s "$signal" "$program"
    wait "$program"
    status=$?
    [ "$status" = $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal during a pdf: exits $status"
    unchanged "$dir/long.pdf" "SIG$signal during a pdf"
done
set +m

# A folder that everybody may write, sticky as /tmp: another user's link to
# a file of the user's is not followed (the printer's file target refuses it
# too); the user's own link, and one of the folder's owner, are.
mkdir -m 1777 "$dir/pub"
old "$dir/mine"
as_nobody ln -s "$dir/mine" "$dir/pub/link" || fail "nobody cannot make the link"
"$binary" "${chart[@]}" --format=csv -o "$dir/pub/link" 2>"$dir/err"
status=$?
[ "$status" = 73 ] || fail "-o another user's link in a shared folder exits $status"
[ "$(cat "$dir/err")" = "tripulsarium: did not follow the symbolic link '$dir/pub/link': it is in a folder that everybody may write and belongs to another user" ] ||
    fail "-o another user's link says $(cat "$dir/err")"
unchanged "$dir/mine" "-o another user's link"
"$binary" "${chart[@]}" --printer="$dir/pub/link" 2>/dev/null
[ $? = 75 ] || fail "--printer on the same link does not refuse it with 75"
unchanged "$dir/mine" "--printer on another user's link"
# Reached through a link of the user's own, it is refused all the same.
ln -s "$dir/pub/link" "$dir/own-link"
"$binary" "${chart[@]}" --format=csv -o "$dir/own-link" 2>/dev/null
[ $? = 73 ] || fail "-o through a link to another user's link does not refuse it"
unchanged "$dir/mine" "-o through a link to another user's link"
# The user's own link there writes the file it names, and stays a link;
# one that names no file yet makes it.
ln -s "$dir/mine" "$dir/pub/own"
"$binary" "${chart[@]}" --format=csv -o "$dir/pub/own" || fail "-o the user's own link in a shared folder"
cmp -s "$dir/mine" "$dir/expected.csv" || fail "-o the user's own link does not write the file it names"
[ -L "$dir/pub/own" ] || fail "-o the user's own link replaces the link"
ln -s "$dir/named-later" "$dir/pub/dangling"
"$binary" "${chart[@]}" --format=csv -o "$dir/pub/dangling" || fail "-o a link to no file yet"
cmp -s "$dir/named-later" "$dir/expected.csv" || fail "-o a link to no file yet does not make the file"
chown nobody "$dir/pub"
old "$dir/mine"
as_nobody ln -s "$dir/mine" "$dir/pub/owners" || fail "nobody cannot make the owner's link"
"$binary" "${chart[@]}" --format=csv -o "$dir/pub/owners" || fail "-o the folder's owner's link"
cmp -s "$dir/mine" "$dir/expected.csv" || fail "-o the folder's owner's link does not write the file it names"
no_leftovers "links"

# A folder, and links that go round: their reasons, 73, nothing made.
for row in "$dir/pub|Is a directory" "$dir/loop-a|Too many levels of symbolic links"; do
    target=${row%|*} says=${row#*|}
    ln -sf "$dir/loop-b" "$dir/loop-a"
    ln -sf "$dir/loop-a" "$dir/loop-b"
    "$binary" "${chart[@]}" --format=csv -o "$target" 2>"$dir/err"
    status=$?
    [ "$status" = 73 ] && [ "$(cat "$dir/err")" = "tripulsarium: cannot create $target: $says" ] ||
        fail "-o $target: exits $status, says $(cat "$dir/err")"
done
no_leftovers "a folder and a loop"

# A file the user may not write stays, though its folder would let it go.
mkdir "$dir/nobodys"
old "$dir/nobodys/kept.csv"
chmod 444 "$dir/nobodys/kept.csv"
chown -R nobody "$dir/nobodys"
as_nobody "$binary" "${chart[@]}" --format=csv -o "$dir/nobodys/kept.csv" 2>"$dir/err"
status=$?
[ "$status" = 73 ] || fail "-o a file the user may not write exits $status"
grep -qx "tripulsarium: cannot create $dir/nobodys/kept.csv: Permission denied" "$dir/err" ||
    fail "-o a file the user may not write says $(cat "$dir/err")"
unchanged "$dir/nobodys/kept.csv" "-o a file the user may not write"
exit 0
