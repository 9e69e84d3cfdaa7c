#!/usr/bin/env bash
# `cmake --install` into a temporary prefix (and with DESTDIR) puts the
# program, the manual page and the README in their places, and the installed
# program runs.
set -u
build=$1
version=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$dir/prefix" >/dev/null || fail "cmake --install failed"
for file in bin/tripulsarium share/man/man6/tripulsarium.6 share/doc/tripulsarium/README.md; do
    [ -f "$dir/prefix/$file" ] || fail "no $file under the prefix"
done
[ -x "$dir/prefix/bin/tripulsarium" ] || fail "the installed program is not executable"
[ "$("$dir/prefix/bin/tripulsarium" --version)" = "tripulsarium $version" ] || fail "--version of the installed program"
lines=$("$dir/prefix/bin/tripulsarium" --chart --start=3,5,1989 --birth=1,12,1988 --days=10 | wc -l)
[ "$lines" = 21 ] || fail "the installed program's batch chart has $lines lines"

DESTDIR="$dir/stage" cmake --install "$build" --prefix /usr/local >/dev/null || fail "install with DESTDIR failed"
[ -x "$dir/stage/usr/local/bin/tripulsarium" ] || fail "DESTDIR install lacks the program"
exit 0
