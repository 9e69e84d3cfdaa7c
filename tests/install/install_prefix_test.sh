#!/usr/bin/env bash
# `cmake --install` into a temporary prefix (and with DESTDIR) puts the
# program, the compressed manual page and changelog, the README and the
# copyright file in their places, and the installed program runs;
# `cmake --install --strip` strips the program as the package does.
set -u
build=$1
version=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$dir/prefix" >/dev/null || fail "cmake --install failed"
for file in bin/tripulsarium share/man/man6/tripulsarium.6.gz share/doc/tripulsarium/README.md \
    share/doc/tripulsarium/changelog.gz share/doc/tripulsarium/copyright \
    share/bash-completion/completions/tripulsarium share/doc/tripulsarium/examples/config \
    share/zsh/vendor-completions/_tripulsarium share/fish/vendor_completions.d/tripulsarium.fish; do
    [ -f "$dir/prefix/$file" ] || fail "no $file under the prefix"
done
# The example configuration file, copied into place, gives the birth date.
mkdir -p "$dir/config/tripulsarium"
cp "$dir/prefix/share/doc/tripulsarium/examples/config" "$dir/config/tripulsarium/config"
XDG_CONFIG_HOME=$dir/config "$dir/prefix/bin/tripulsarium" --chart --start=3,5,1989 --days=2 --format=csv >"$dir/example" ||
    fail "the example configuration file is refused"
grep -q '^1989-03-05,Sunday,418,' "$dir/example" || fail "the example's birth date is not 1988-01-12: $(cat "$dir/example")"
[ -x "$dir/prefix/bin/tripulsarium" ] || fail "the installed program is not executable"
gzip -dc "$dir/prefix/share/man/man6/tripulsarium.6.gz" | cmp -s - "$build/tripulsarium.6" ||
    fail "the installed manual page is not the built one"
[ "$("$dir/prefix/bin/tripulsarium" --version | head -n 1)" = "tripulsarium $version" ] ||
    fail "--version of the installed program"
lines=$("$dir/prefix/bin/tripulsarium" --chart --start=3,5,1989 --birth=1,12,1988 --days=10 | wc -l)
[ "$lines" = 21 ] || fail "the installed program's batch chart has $lines lines"
if command -v readelf >/dev/null; then
    readelf -SW "$dir/prefix/bin/tripulsarium" | grep -q ' \.symtab ' || fail "a plain install strips the program"
fi

DESTDIR="$dir/stage" cmake --install "$build" --prefix /usr/local --strip >/dev/null ||
    fail "install with DESTDIR and --strip failed"
stripped=$dir/stage/usr/local/bin/tripulsarium
[ -x "$stripped" ] || fail "DESTDIR install lacks the program"
if command -v readelf >/dev/null; then
    readelf -SW "$stripped" | grep -E ' \.(symtab|comment|debug_info) ' && fail "--strip leaves the sections above"
fi
[ "$("$stripped" --version | head -n 1)" = "tripulsarium $version" ] || fail "--version of the stripped program"
exit 0
