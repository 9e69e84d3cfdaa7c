#!/usr/bin/env bash
# The Debian package as the README makes it (a release build configured with
# TRIPULSARIUM_PACKAGE_BUILD, then cpack): lintian finds no error and no
# warning in it, and the program, its manual page, changelog and copyright
# file are where Debian wants them and as it wants them. Skipped without
# the Debian tools.
# The release build is kept in BUILD_DIR and made again there at each run,
# so that only what changed since the last run is compiled; the package is
# made anew each time.
# Usage: bash debian_package_test.sh SOURCE_DIR VERSION BUILD_DIR
set -u
source_dir=$1
version=$2
build=$3
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog lintian readelf file; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$build"
rm -f "$build"/*.deb
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRIPULSARIUM_BUILD_TESTS=OFF \
    -DTRIPULSARIUM_PACKAGE_BUILD=ON -DTRIPULSARIUM_WERROR=ON >"$dir/build.log" 2>&1 &&
    cmake --build "$build" -j"$(nproc)" >>"$dir/build.log" 2>&1 ||
    { cat "$dir/build.log" >&2; fail "the release build failed"; }
(cd "$build" && cpack -G DEB) >"$dir/cpack.log" 2>&1 || { cat "$dir/cpack.log" >&2; fail "cpack failed"; }
package=$(ls "$build"/*.deb 2>/dev/null | head -n 1)
[ -n "$package" ] || fail "no package made"

# Errors and warnings fail; so do the information tags of a binary built
# without the hardening flags or stripped short of Debian's way.
lintian --display-info "$package" >"$dir/lintian.log" 2>&1
if grep -E '^[EW]: |hardening-|binary-has-unneeded-section|unstripped' "$dir/lintian.log"; then
    fail "lintian reports the lines above"
fi
grep -E '^[A-Z]: ' "$dir/lintian.log" && echo "lintian's other tags, above, are allowed"

field() { dpkg-deb --field "$package" "$1"; }
[ "$(field Package)" = tripulsarium ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
grep -qE '^[^<>]+ <[^@<> ]+@[^@<> ]+\.[a-z]+>$' <<<"$(field Maintainer)" || fail "Maintainer is '$(field Maintainer)'"
# The description names what the package makes beside the screen chart.
for what in pictures SVG PNG PDF CSV JSON; do
    grep -qw "$what" <<<"$(field Description)" || fail "the Description does not name $what: $(field Description)"
done
depends=$(field Depends)
# libcups2 and libtinfo6 too, though the program opens them only when it
# prints and when it has a terminal; libstdc++6, as the runtime is shared.
# The picture module's libraries, found by dpkg-shlibdeps, and the font
# package named by hand.
for library in libc6 libtinfo6 libcups2 libstdc++6 libcairo2 libpangocairo-1.0-0 libpaper fonts-dejavu-core; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

root=$dir/root
dpkg-deb --extract "$package" "$root" || fail "the package does not unpack"
for file in usr/games/tripulsarium usr/share/man/man6/tripulsarium.6.gz usr/share/doc/tripulsarium/README.md \
    usr/share/doc/tripulsarium/changelog.gz usr/share/doc/tripulsarium/copyright \
    usr/share/bash-completion/completions/tripulsarium usr/share/doc/tripulsarium/examples/config \
    usr/share/zsh/vendor-completions/_tripulsarium usr/share/fish/vendor_completions.d/tripulsarium.fish; do
    [ -f "$root/$file" ] || fail "the package lacks /$file"
done

# The binary, read with readelf: the shared C++ runtime, full RELRO,
# stripped of symbols and of the compilers' notes, fortified functions.
program=$root/usr/games/tripulsarium
dynamic=$(readelf -d "$program")
grep -q 'NEEDED.*\[libstdc++\.so\.6\]' <<<"$dynamic" || fail "the program does not link the shared libstdc++"
grep -q 'BIND_NOW' <<<"$dynamic" || fail "the program is not linked with -z now"
readelf -lW "$program" | grep -q GNU_RELRO || fail "the program has no RELRO segment"
sections=$(readelf -SW "$program")
grep -qE ' \.(symtab|comment|debug_info) ' <<<"$sections" && fail "the program is not stripped: $sections"
readelf --dyn-syms -W "$program" | grep -q '__[a-z]*_chk@' || fail "no fortified function in the program"
[ "$("$program" --version | head -n 1)" = "tripulsarium $version" ] || fail "--version of the packaged program"
lines=$("$program" --chart --start=3,5,1989 --birth=1,12,1988 --days=10 | wc -l)
[ "$lines" = 21 ] || fail "the packaged program's batch chart has $lines lines"
# The picture module, found from the program where the package put both,
# stripped as the program is.
module=$root/usr/lib/games/tripulsarium/tripulsarium-picture.so
[ -f "$module" ] || fail "the package lacks the picture module: $(cd "$root" && find . -name '*.so')"
readelf -SW "$module" | grep -qE ' \.(symtab|comment|debug_info) ' && fail "the picture module is not stripped"
"$program" --chart --start=3,5,1989 --birth=1,12,1988 --format=png -o "$dir/chart.png" ||
    fail "the packaged program draws no png"
file -b "$dir/chart.png" | grep -q '^PNG image data, 1200 x 600' || fail "the packaged png is $(file -b "$dir/chart.png")"

# Compressed at the highest level; the changelog's newest entry is this
# version; the copyright file carries LICENSE's text.
for file in usr/share/man/man6/tripulsarium.6.gz usr/share/doc/tripulsarium/changelog.gz; do
    file "$root/$file" | grep -q 'max compression' || fail "/$file: $(file -b "$root/$file")"
done
gzip -dc "$root/usr/share/doc/tripulsarium/changelog.gz" >"$dir/changelog"
[ "$(dpkg-parsechangelog -l "$dir/changelog" -S Version)" = "$version" ] ||
    fail "the changelog's newest entry is $(dpkg-parsechangelog -l "$dir/changelog" -S Version), not $version"
copyright=$root/usr/share/doc/tripulsarium/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not machine-readable"
sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE" >"$dir/license"
sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//' >"$dir/carried"
diff "$dir/license" "$dir/carried" || fail "the copyright file's licence text differs from LICENSE"
exit 0
